#pragma once
// The primary pointer as the board reads it: the first touch, the mouse showing as one.
#include <optional>

#include "engine/input.h"
#include "engine/scene.h"

namespace town {

// Its phase this frame; nothing when no pointer is down or was just released, or the
// scene has no input.
inline std::optional<engine::TouchPhase> PrimaryPointerPhase(const engine::Scene& scene) {
  const engine::Input* input = scene.FindSystem<engine::Input>();
  if (!input || input->TouchCount() == 0) return std::nullopt;
  return input->GetTouch(0).phase;
}

}  // namespace town
