#pragma once
// What widgets show: text labels and images. The game writes these fields; the
// renderer reads them through UiSystem::CollectDrawList and never writes back. An
// object needs a UiRect for a place on screen (without one it fills its parent).
// A disabled component is neither drawn nor hit.
#include <cstdint>
#include <string>

#include "engine/math.h"
#include "engine/ui_part.h"
#include "engine/ui_rect.h"

namespace engine {

enum class TextAlign : uint8_t { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Label : public UiPart {
 public:
  Kind PartKind() const override { return Kind::Label; }
  Label() = default;
  explicit Label(std::string text) : text(std::move(text)) {}

  std::string text;  // UTF-8; '\n' breaks lines
  Vec4 color{0.0f, 0.0f, 0.0f, 1.0f};
  float fontSize = 24.0f;  // canvas units, so text scales with its canvas
  TextAlign alignment = TextAlign::Center;
  // Text usually sits on a button or panel that takes the click itself.
  bool raycastTarget = false;
};

enum class FillMethod : uint8_t { None, Horizontal, Vertical, Radial };

class Image : public UiPart {
 public:
  Kind PartKind() const override { return Kind::Image; }
  Image() = default;
  explicit Image(const Vec4& color) : color(color) {}

  Vec4 color{1.0f};
  std::string sprite;  // a name from the front end's sprite set; empty: plain colour
  // How much shows, 0..1: a bar grows from the left (or bottom), a dial sweeps
  // clockwise from twelve o'clock. fillFromEnd grows from the right or top, or
  // sweeps anticlockwise.
  FillMethod fillMethod = FillMethod::None;
  float fillAmount = 1.0f;
  bool fillFromEnd = false;
  // False lets clicks through to whatever is below.
  bool raycastTarget = true;

  // fillAmount clamped to 0..1; always 1 without a fill method.
  float FillFraction() const;
  // The part of `rect` a bar fill shows; the whole rect for no fill or a dial
  // (which the renderer cuts as a pie of FillFraction() turns).
  Rect FilledRect(const Rect& rect) const;
};

}  // namespace engine
