#include "game/house_counter_panel.h"

#include "core/house_spawner_controller.h"
#include "economy/hud_widgets.h"
#include "engine/ui_widgets.h"

namespace town {
namespace {

constexpr engine::Vec4 kRingColor{0.98f, 0.8f, 0.25f, 1.0f};
constexpr engine::Vec4 kPauseColor{0.9f, 0.3f, 0.25f, 1.0f};

}  // namespace

HouseSpawnerController& BuildHouseCounter(engine::GameObject& canvas) {
  engine::GameObject& panel = hud::Panel(canvas, "HouseCounter", hud::kTopLeft, {40.0f, -180.0f}, {460.0f, 120.0f});
  auto& counter = panel.AddComponent<HouseSpawnerController>();

  // The ring's holder goes once the target is reached.
  engine::GameObject& ringHolder = hud::Box(panel, "RingHolder", {0.0f, 0.5f}, {15.0f, 0.0f}, {90.0f, 90.0f});
  engine::GameObject& ring = hud::Box(ringHolder, "Ring", hud::kCentre, {0.0f, 0.0f}, {90.0f, 90.0f});
  engine::Image& image = ring.AddComponent<engine::Image>(kRingColor);
  image.fillMethod = engine::FillMethod::Radial;
  image.fillAmount = 1.0f;
  counter.HouseImage = &image;

  engine::GameObject& text = hud::Box(panel, "Count", {1.0f, 0.5f}, {-20.0f, 0.0f}, {320.0f, 100.0f});
  counter.HouseCount = &hud::Caption(text, "Label", "", 64.0f);

  // Shown while the stage timer waits for unconnected houses.
  engine::GameObject& pause = hud::Panel(ringHolder, "HouseSpawnPause", hud::kCentre, {0.0f, 0.0f}, {40.0f, 40.0f},
                                         kPauseColor);
  pause.SetActive(false);
  counter.HouseSpawnPause = &pause;
  return counter;
}

}  // namespace town
