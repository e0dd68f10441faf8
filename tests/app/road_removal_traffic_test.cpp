// A road deleted under running traffic, in the shipped level L1 played by the
// autoplayer: every car on the deleted cell or heading through it drives on (a new
// route, a turn) or is taken off with its loss booked; none is left standing, and
// the cell lets go once the last car has left it.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "app/play/autoplayer.h"
#include "board/delete_roads.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/game_boot.h"
#include "game/level_scene.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "tests/support/temp_folder.h"
#include "traffic/car_controller_new.h"
#include "traffic/path_node.h"

namespace town {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kSecond = 60;

// The road cell with the most cars on it, away from any building's entrance.
GridBase* BusiestRoadCell(const GridManager& grid) {
  GridBase* busiest = nullptr;
  size_t most = 0;
  for (int i = 0; i < grid.GridColumnCount; ++i)
    for (int j = 0; j < grid.GridRowCount; ++j) {
      GridBase* cell = grid.GetGridBaseAtIndex({static_cast<float>(i), static_cast<float>(j)});
      const PathNode* node = cell ? cell->GetPathNode() : nullptr;
      if (!node || cell->OccupiedType != GridOccuiedTypes::TWO_WAY_ROAD || node->NodeExitPoint != PointType::none)
        continue;
      if (node->CarsOnTheNode.size() > most) {
        most = node->CarsOnTheNode.size();
        busiest = cell;
      }
    }
  return busiest;
}

TEST(RoadRemovalUnderTraffic, NoCarIsLeftStandingAndTheCellLetsGoOnceEmpty) {
  engine::TempFolder data;
  SaveLoad::ResetInMemory();
  engine::Log log;
  engine::Random random(11);
  GameBoot boot(BootOptions::Resolve(data.Path(), {}), log);
  engine::Scene scene;
  boot.Start(scene);
  SaveLoad::Save(SaveKeys::_level.Key, 2);
  const LevelScene level = BuildLevelScene(scene, ContentFolder(), boot.Prefs(), log, &random);
  engine::Input& input = scene.System<engine::Input>();
  Autoplayer player(scene, level.camera);
  auto step = [&](int frames, bool autoplay) {
    for (int i = 0; i < frames; ++i) {
      if (autoplay) player.Step(input);
      scene.Step(kFrame);
    }
  };

  // Play until the town is joined up and cars are out on the roads.
  GridBase* doomed = nullptr;
  for (int second = 0; second < 240 && !doomed; ++second) {
    step(kSecond, true);
    if (second > 60) doomed = BusiestRoadCell(*GridManager::Instance);
  }
  ASSERT_NE(doomed, nullptr) << "no car ever stood on a plain road cell";
  const std::vector<engine::Ref<CarControllerNew>> onIt = doomed->GetPathNode()->CarsOnTheNode;
  ASSERT_FALSE(onIt.empty());

  ASSERT_NE(DeleteRoads::Instance, nullptr);
  DeleteRoads::Instance->DeleteRoad(*doomed);
  ASSERT_EQ(doomed->RoadType, RoadTypeEnum::CLEANED);

  // Nobody draws any more: every car out there must settle on its own.
  std::map<const CarControllerNew*, std::pair<engine::Vec3, int>> stillSince;
  const int kWatchSeconds = 60;
  for (int second = 0; second < kWatchSeconds; ++second) {
    step(kSecond, false);
    for (CarControllerNew* car : scene.FindAll<CarControllerNew>()) {
      const engine::Vec3 at = car->GetTransform().Position();
      auto [entry, added] = stillSince.try_emplace(car, at, second);
      if (!added && glm::distance(entry->second.first, at) > 0.01f) entry->second = {at, second};
    }
  }
  for (CarControllerNew* car : scene.FindAll<CarControllerNew>()) {
    const auto& [at, since] = stillSince.at(car);
    EXPECT_LT(kWatchSeconds - since, 30) << "a car has stood still at " << at.x << "," << at.z << " since second "
                                         << since;
  }
  EXPECT_NE(doomed->RoadType, RoadTypeEnum::CLEANED) << "the cell let go once its cars had left";
  EXPECT_TRUE(doomed->GetPathNode()->CarsOnTheNode.empty());
}

}  // namespace
}  // namespace town
