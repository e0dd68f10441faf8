#pragma once
// One gesture of a player's finger, frame by frame: a press, moves and a release at
// points on the board (world positions, placed on the screen through the camera on
// the frame they are fed, as the finger follows the board on screen) or on the
// screen. The autoplayer builds them; the runner feeds one step per frame.
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class Camera;
}

namespace town {

class PointerGesture {
 public:
  enum class Phase { Down, Move, Up };

  // A tap at a screen pixel: pressed this frame, released the next.
  static PointerGesture TapScreen(const engine::Vec2& pixel);
  // A tap on the board at a world position.
  static PointerGesture TapWorld(const engine::Vec3& point);
  // A drag along world points: pressed at the first, moved along straight lines at
  // most `stepLength` world units per frame, released at the last.
  static PointerGesture DragWorld(const std::vector<engine::Vec3>& points, float stepLength);
  // A drag on the screen from one pixel to another, at most `stepLength` pixels a frame.
  static PointerGesture DragScreen(const engine::Vec2& from, const engine::Vec2& to, float stepLength);

  bool Finished() const { return next_ >= steps_.size(); }
  // Pushes this frame's step. A board point behind the camera is not fed (the step
  // is used up), as a finger cannot touch it.
  void Feed(engine::Input& input, const engine::Camera* camera);

 private:
  struct Step {
    Phase phase;
    bool onBoard;
    engine::Vec3 point;  // world position, or pixel (x, y) with z unused
  };

  static PointerGesture Drag(const std::vector<engine::Vec3>& points, float stepLength, bool onBoard);

  std::vector<Step> steps_;
  size_t next_ = 0;
};

}  // namespace town
