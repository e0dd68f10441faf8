#include "game/world_popup_sizer.h"

#include <algorithm>
#include <cmath>

#include "board/spawner_building.h"
#include "board/store.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_canvas.h"
#include "engine/ui_system.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

engine::UiCanvas* OpenPopupOf(const SpawnerBuilding& building) {
  engine::GameObject* popup = building.Popup.Get();
  if (!popup || !popup->ActiveInHierarchy()) return nullptr;
  auto* canvas = popup->GetComponent<engine::UiCanvas>();
  return canvas && canvas->mode == engine::CanvasMode::WorldSpace ? canvas : nullptr;
}

}  // namespace

float WorldPopupSizer::MinPixelScale() const {
  const float height = GetScene().System<engine::UiSystem>().ScreenSize().y;
  return kMinPixelsPerUnit * std::max(height, 1.0f) / kReferenceScreenHeight;
}

void WorldPopupSizer::Update() {
  std::erase_if(authored_, [](const Authored& entry) { return !entry.canvas.Get(); });
  // The buildings the route side knows: every house, the main street and every store,
  // placed or still being placed; a short list where a scene search would walk
  // every component each frame.
  const PathCalculationController* routes = PathCalculationController::Instance;
  if (!routes) return;
  const float minScale = MinPixelScale();
  for (const engine::Ref<SpawnPointController>& origin : routes->AllSpawnPointControllers)
    if (const SpawnPointController* trips = origin.Get())
      if (const auto* building = trips->Owner().GetComponent<SpawnerBuilding>())
        if (engine::UiCanvas* canvas = OpenPopupOf(*building)) Fit(*canvas, minScale);
  for (const engine::Ref<Store>& store : routes->AllStoresInScene)
    if (const Store* alive = store.Get())
      if (engine::UiCanvas* canvas = OpenPopupOf(*alive)) Fit(*canvas, minScale);
}

void WorldPopupSizer::Fit(engine::UiCanvas& canvas, float minScale) {
  const engine::Ref<engine::UiCanvas> handle(&canvas);
  auto known = std::find_if(authored_.begin(), authored_.end(),
                            [&](const Authored& entry) { return entry.canvas == handle; });
  if (known == authored_.end()) known = authored_.insert(authored_.end(), {handle, canvas.worldScale});
  // The pixels per canvas unit grow in step with the world units per canvas unit, so
  // one measurement at the authored size says how much larger it must be.
  canvas.worldScale = known->worldScale;
  const float scale = std::abs(canvas.RootFrame(engine::Vec2{0.0f}).scale.y);
  if (scale > 0.0f && scale < minScale) canvas.worldScale = known->worldScale * (minScale / scale);
}

}  // namespace town
