#pragma once
// The board's cells as the player sees them: a tile per cell in two close greens,
// like a lawn mown in squares, so the cells a road or a building takes can be
// counted at a glance, on a darker field that runs on past the board's edge, so
// the board reads as the place to play. They join the planes' batch: no draw call
// of their own.
#include "engine/visual.h"

namespace engine {
class Scene;
}

namespace town {

inline constexpr float kTileLift = 0.02f;  // over the ground plane, under the roads
inline constexpr float kTileGap = 0.6f;    // world units of ground left between tiles
inline const engine::Vec4 kTileLight{0.60f, 0.78f, 0.47f, 1.0f};
inline const engine::Vec4 kTileDark{0.54f, 0.73f, 0.43f, 1.0f};
inline constexpr float kFieldLift = -0.1f;       // under the ground plane
inline constexpr float kFieldMargin = 1500.0f;   // world units past the board on every side
inline const engine::Vec4 kField{0.30f, 0.47f, 0.30f, 1.0f};

// A plane per cell of the scene's grid and the field under it (none without a grid).
void AddBoardTiles(const engine::Scene& scene, engine::VisualBatches& batches);

}  // namespace town
