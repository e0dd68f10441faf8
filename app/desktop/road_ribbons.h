#pragma once
// Roads as the player sees them: every lane curve that is shown (a live Spline of
// a road cell, the driveway stubs and the drawing preview) becomes a chain of flat
// asphalt slabs along the curve. They join the boxes' batch, so roads cost no draw
// call of their own however many there are.
#include "engine/visual.h"

namespace engine {
class Scene;
}

namespace town {

inline constexpr float kLaneWidth = 8.0f;      // two lanes 10 apart leave a thin middle line
inline constexpr float kSlabLength = 2.5f;     // world units of curve per slab
inline constexpr float kRoadLift = 0.06f;      // above the ground, below the buildings
inline const engine::Vec4 kAsphalt{0.32f, 0.33f, 0.36f, 1.0f};

void AddRoadRibbons(const engine::Scene& scene, engine::VisualBatches& batches);

}  // namespace town
