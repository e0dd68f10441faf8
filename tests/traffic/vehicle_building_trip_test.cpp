// A whole trip between the shipped building templates: a car leaves the house along
// the house's exit curve, drives the drawn road cell by cell, turning where the road
// turns, and is taken in by the store at its arrival collider.
#include "board/building_template_loader.h"
#include "board/store.h"
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

class VehicleBuildingTripTest : public VehicleTest {
 protected:
  VehicleBuildingTripTest() {
    Build(8, 8);
    Frames(1);
    // The house on (3, 1) faces its entrance (2, 1) below; the 2x2 store on (4, 4)
    // covers (4..5, 3..4) and faces its entrance (5, 5) on its right.
    house = &scene.Instantiate(*Building("house.json"), CellCentre(3, 1), engine::kIdentity);
    store = scene.Instantiate(*Building("store2x2.json"), CellCentre(4, 4), engine::kIdentity).GetComponent<Store>();
    Frames(1);
    store->KillPoint->SetActive(true);       // as when the store is set
    store->MySpawnPointController = {};      // nobody is sent back during the test
    Entrance(2, 1, P::top);
    Entrance(5, 5, P::left);
    Draw(kRoad);
    Cell(2, 1).GetPathNode()->NodeExitPoint = P::top;
    Cell(5, 5).GetPathNode()->NodeExitPoint = P::left;
  }

  static std::shared_ptr<const engine::ObjectTemplate> Building(const std::string& file) {
    std::vector<ContentError> errors;
    auto tmpl = LoadBuildingTemplate(TemplatePath(file), errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
    if (!tmpl) throw std::runtime_error("cannot load " + file);
    return tmpl;
  }

  const std::vector<std::pair<int, int>> kRoad = {{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 5}, {4, 5}, {5, 5}};
  engine::GameObject* house = nullptr;
  Store* store = nullptr;
};

TEST_F(VehicleBuildingTripTest, ACarLeavesTheHouseDrivesTheRoadAndIsTakenInByTheStore) {
  CarSpawner* spawner = house->GetComponentInChildren<CarSpawner>(true);
  ASSERT_NE(spawner, nullptr);
  CarControllerNew* car = spawner->SpawnCar(Route(kRoad), house, &store->Owner(), SpawnerColors::BLUE, false, false);
  ASSERT_NE(car, nullptr);
  std::vector<std::string> lanes;
  const GridBase* last = nullptr;
  for (int frame = 0; frame < 60 * 30 && car->Owner().ActiveSelf(); ++frame) {
    Frames(1);
    const GridBase* cell = car->CurrentGridBase.Get();
    if (!cell || cell == last || !car->Owner().ActiveSelf()) continue;
    last = cell;
    for (const JunctionPool& entry : cell->JunctionPools)
      if (entry.Car.Get() == car) lanes.push_back(LaneName(*entry.SelectedRoad));
  }
  EXPECT_FALSE(car->Owner().ActiveSelf()) << "the car never reached the store";
  EXPECT_EQ(store->QueueLength(), 1);
  const std::vector<std::string> expected = {"top-right", "left-right", "left-right", "left-right",
                                             "left-top",  "bottom-top", "bottom-top", "bottom-left"};
  EXPECT_EQ(lanes, expected);
  EXPECT_EQ(traffic->TOTALCARCOUNT, 0);
  EXPECT_TRUE(spawner->cars.empty());
}

}  // namespace
}  // namespace town::testing
