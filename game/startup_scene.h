#pragma once
// The scene both programs open on until the board is built from a level: an empty
// 6x6 board of 20-unit cells seen from the game's usual camera angle, with a few
// coloured shapes on it so a window (or a screenshot) shows at a glance that
// shapes, colours, lighting and the camera work.
#include "engine/camera.h"
#include "engine/scene.h"

namespace town {

// Cell (i, j) is centred on (j, 0, i) times the cell size: i grows along z, j along x.
inline constexpr int kStartupBoardCells = 6;      // rows and columns
inline constexpr float kStartupCellSize = 20.0f;  // world units per cell edge
// The camera looks at the board's centre from this far away and this steep.
inline constexpr float kStartupCameraPitch = 57.0f;  // degrees below the horizon
inline constexpr float kStartupCameraDistance = 125.0f;

// Builds the start-up scene into `scene` and returns its camera.
engine::Camera& BuildStartupScene(engine::Scene& scene);

}  // namespace town
