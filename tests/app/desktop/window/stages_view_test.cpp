// In the window, a level's buildings arrive stage by stage and the house counter
// under the money counts the stages.
#include <gtest/gtest.h>

#include <vector>

#include "board/house.h"
#include "core/house_spawner_controller.h"
#include "engine/ui_widgets.h"
#include "engine/visual.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using StagesView = LevelWindow;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

// The board's grass: green above everything else.
bool Grass(const unsigned char* p) { return p[1] > p[0] + 15 && p[1] > p[2] + 15; }

std::vector<const House*> HousesOnTheBoard(engine::Scene& scene) {
  std::vector<const House*> shown;
  for (const House* house : scene.FindAll<House>())
    if (house->Owner().ActiveInHierarchy()) shown.push_back(house);
  return shown;
}

TEST_F(StagesView, BuildingsArriveAndTheHouseCounterCountsTheStages) {
  Frames(3);
  TapToPlay();
  Frames(30);
  const HouseSpawnerController* counter = HouseSpawnerController::Instance;
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(counter->HouseCount);
  EXPECT_EQ(counter->HouseCount->text, "0 / 3") << "the first stage is under way";
  const std::vector<const House*> first = HousesOnTheBoard(app->Scene());
  ASSERT_EQ(first.size(), 1u) << "the first stage brings one house";

  // Its body is on the screen, over the grass.
  const engine::Visual* body = first.front()->Body.Get();
  ASSERT_NE(body, nullptr);
  const LevelPicture early = Grab("stages-first");
  const Vec2 top = ScreenOf(body->GetTransform().Position() + Vec3{0.0f, body->size.y * 0.5f, 0.0f});
  ASSERT_TRUE(early.Inside(top));
  EXPECT_FALSE(Grass(early.At(top))) << "the house shows where it arrived";

  // The first stage lasts ten seconds of play; the second brings the next house.
  Frames(60 * 11);
  EXPECT_EQ(counter->HouseCount->text, "1 / 3");
  EXPECT_EQ(HousesOnTheBoard(app->Scene()).size(), 2u);
  const LevelPicture later = Grab("stages-second");
  const Rect label = ScreenRectOf(*counter->HouseCount.Get());
  EXPECT_GT(later.Count(label, [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }), 20)
      << "the count reads on the screen";
}

}  // namespace
}  // namespace town
