#pragma once
// Applies the board fit (board_fit.h) to the level's camera each frame. The fit is
// worked out from the view the stage was made for (the camera pulled back to the
// stage's widest zoom over the rig) and kept while the player pans; it is worked out
// again only when the window, the board, the stage's zoom or the panels change.
// Zoomed in, the player looks at a few houses, not the board: the view goes from the
// fit at the stage's zoom (and beyond, in the map view) to the camera's own view at
// the closest zoom, so a close-up is as close as the game made it.
#include "app/desktop/board_fit.h"
#include "app/desktop/window.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace town {

class CameraFollow;

// The band of a window `height` pixels high that the play screen `canvas` leaves
// free: above the tool bar and below the lowest of the panels along the top (every
// panel wholly in the window's upper half).
FreeBand FreeBandOf(const engine::GameObject& canvas, float height);

class BoardFramer {
 public:
  // The board's buildings are counted up to this height in its corners, so their
  // roofs fit as well as the ground.
  static constexpr float kBuildingHeight = 16.0f;

  // Sets `camera`'s field of view and viewport for a window of `size` whose play
  // screen is `canvas`; with `defaultFieldOfView` when nothing is there to fit.
  void Apply(engine::Camera& camera, const CameraFollow& follow, const engine::GameObject& canvas, PixelSize size,
             float defaultFieldOfView);

 private:
  struct Key {
    int width = 0, height = 0;
    float bandBottom = 0.0f, bandTop = 0.0f;
    int columns = 0, rows = 0;
    engine::Vec3 firstCell{0.0f};
    float zoom = 0.0f;
    float defaultFieldOfView = 0.0f;
    bool operator==(const Key&) const = default;
  };
  Key key_;
  bool fitted_ = false;
  BoardProjection fit_;
};

}  // namespace town
