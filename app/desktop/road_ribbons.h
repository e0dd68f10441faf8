#pragma once
// Roads as the player sees them: every lane curve that is shown (a live Spline of
// a road cell, the driveway stubs and the drawing preview) becomes a chain of flat
// asphalt slabs along the curve, with a painted line on its left where the road's
// middle is (traffic keeps right, so the lane lies right of the middle). They join
// the boxes' batch, so roads cost no draw call of their own however many there are.
#include "engine/visual.h"

namespace engine {
class Scene;
}

namespace town {

inline constexpr float kLaneWidth = 10.0f;     // two lanes 10 apart meet in the road's middle
inline constexpr float kLaneToMiddle = 5.0f;   // from a lane's curve to the road's middle
inline constexpr float kMiddleLineWidth = 0.8f;
inline constexpr float kMiddleLineLift = 0.03f;  // over the asphalt
inline constexpr float kSlabLength = 2.5f;     // world units of curve per slab, at most
// Degrees a curve may turn over one slab, on average along it: on a corner's inner lane a slab as long as
// on a straight turned thirty degrees, and the slabs' outer corners showed as teeth
// along the middle line and the road's edge.
inline constexpr float kMaxSlabTurn = 6.0f;
inline constexpr float kRoadLift = 0.06f;      // above the ground, below the buildings
inline const engine::Vec4 kAsphalt{0.32f, 0.33f, 0.36f, 1.0f};
inline const engine::Vec4 kMiddleLine{0.95f, 0.86f, 0.42f, 1.0f};

void AddRoadRibbons(const engine::Scene& scene, engine::VisualBatches& batches);

}  // namespace town
