#pragma once
// A stand-in camera control until the game's own camera lands (that work deletes
// this file): dragging with the right mouse button carries the ground along with
// the pointer, the wheel (not over the UI) and a two-finger pinch zoom toward the
// middle of the view. The middle of the view stays over the board and the distance
// between set limits. Put it on the camera's object; it reads the frame's input in
// its Update.
#include "engine/component.h"
#include "engine/math.h"

namespace town {

class InterimCameraControl : public engine::Component {
 public:
  struct Limits {
    engine::Vec2 groundMin{0.0f};  // world x and z the view's middle may reach
    engine::Vec2 groundMax{0.0f};
    float minDistance = 1.0f;  // from the camera to the ground under the view's middle
    float maxDistance = 1.0f;
  };
  // Each wheel step toward the player multiplies the distance by this.
  static constexpr float kZoomPerWheelStep = 0.88f;

  explicit InterimCameraControl(const Limits& limits) : limits_(limits) {}

 protected:
  void Update() override;

 private:
  Limits limits_;
};

}  // namespace town
