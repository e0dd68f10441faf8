#include "app/desktop/road_ribbons.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "board/delete_roads.h"
#include "engine/scene.h"
#include "engine/spline.h"

namespace town {
namespace {

// How far a curve turns from end to end, in degrees, measured over short chords.
float TurnOf(const engine::Spline& spline) {
  constexpr int kSamples = 16;
  float turn = 0.0f;
  engine::Vec3 previous{0.0f};
  engine::Vec3 from = spline.EvaluatePosition(0.0f);
  for (int k = 1; k <= kSamples; ++k) {
    const engine::Vec3 to = spline.EvaluatePosition(static_cast<float>(k) / kSamples);
    const engine::Vec3 step = to - from;
    if (const float length = glm::length(step); length > 1e-4f) {
      const engine::Vec3 direction = step / length;
      if (previous != engine::Vec3{0.0f})
        turn += glm::degrees(std::acos(std::clamp(glm::dot(previous, direction), -1.0f, 1.0f)));
      previous = direction;
    }
    from = to;
  }
  // The chords' directions span one chord less than the curve does.
  return turn * kSamples / (kSamples - 1);
}

}  // namespace

void AddRoadRibbons(const engine::Scene& scene, engine::VisualBatches& batches) {
  auto& boxes = batches.byMesh[static_cast<size_t>(engine::MeshKind::Box)];
  for (const engine::Spline* spline : scene.FindAll<engine::Spline>()) {
    if (!spline->IsLive()) continue;
    const float length = spline->Length();
    if (length <= 0.0f) continue;
    // A lane waiting to be removed carries the removal colour; every other is asphalt.
    const LanePaint* paint = spline->Owner().GetComponent<LanePaint>();
    const engine::Vec4 surface = paint ? paint->Material : kAsphalt;
    const int slabs = std::max({1, static_cast<int>(std::ceil(length / kSlabLength)),
                                static_cast<int>(std::ceil(TurnOf(*spline) / kMaxSlabTurn))});
    engine::Vec3 from = spline->EvaluatePosition(0.0f);
    for (int k = 1; k <= slabs; ++k) {
      const engine::Vec3 to = spline->EvaluatePosition(static_cast<float>(k) / static_cast<float>(slabs));
      const engine::Vec3 step = to - from;
      const float stepLength = glm::length(step);
      if (stepLength > 1e-4f) {
        const engine::Vec3 middle = (from + to) * 0.5f + engine::Vec3(0.0f, kRoadLift, 0.0f);
        // A little longer than the step, so slabs overlap on bends instead of gapping.
        const engine::Mat4 turn = glm::mat4_cast(engine::LookRotation(step));
        const engine::Mat4 lane = glm::translate(engine::Mat4(1.0f), middle) * turn;
        boxes.push_back({lane * glm::scale(engine::Mat4(1.0f), {kLaneWidth, 0.1f, stepLength * 1.15f}), surface});
        // The lane the other way paints the same line on the same spot.
        const engine::Mat4 line = lane * glm::translate(engine::Mat4(1.0f), {-kLaneToMiddle, kMiddleLineLift, 0.0f}) *
                                  glm::scale(engine::Mat4(1.0f), {kMiddleLineWidth, 0.1f, stepLength * 1.15f});
        boxes.push_back({line, kMiddleLine});
      }
      from = to;
    }
  }
}

}  // namespace town
