#pragma once
// Easing curves for tweens: each maps the linear progress of a tween, 0 at its
// start and 1 at its end, to the fraction of the way from its start value to its
// end value. Every curve gives exactly 0 at 0 and exactly 1 at 1; the back curves
// leave [0, 1] on the way (a small run-up or overshoot).
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// What a tween uses unless told otherwise: starts quickly and settles gently,
// which suits camera moves and pop-ups.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress outside [0, 1] is clamped first.
float EaseValue(Ease ease, float progress);

}  // namespace engine
