// A corner lane that joins a straight road: vehicles coming off the diagonal link wait
// for permission at the end of the corner lane, where their bodies reach over the
// straight lane's last stretch. A vehicle on the straight lane that holds the
// permission they wait for meets them in its forward ray at the end of its lane; it
// must still drive on into the next cell, or each waits for the other until the
// stuck rule takes them off the road.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

struct MergeCase {
  std::string name;
  bool straightTrucks;  // the vehicles on the straight road are trucks (else cars)
  bool cornerTrucks;    // the same for the vehicles off the diagonal link
};

void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }

class CornerMergeTest : public VehicleTest, public ::testing::WithParamInterface<MergeCase> {
 protected:
  // Row 2 runs from a building on the left at (2, 0) to one on the right at (2, 4);
  // a diagonal link from a building below (1, 3) joins it at (2, 2), which then has
  // three sides: left, right and bottomRight.
  CornerMergeTest() {
    Build(6, 6);
    Frames(1);  // the cells start: their path nodes learn their cells
    Entrance(2, 0, P::left);
    Entrance(2, 4, P::right);
    Entrance(1, 3, P::bottom);
    Draw({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    Draw({{1, 3}, {2, 2}});
    Cell(2, 4).GetPathNode()->NodeExitPoint = P::right;
    home = &scene.CreateObject("Home");
    origin = &scene.CreateObject("Origin");
    straight = &SpawnerInto(JunctionAt(2, 0, P::left));
    corner = &SpawnerInto(JunctionAt(1, 3, P::bottom));
    NewArrival(CellCentre(2, 4) + engine::Vec3(8.0f, 0.0f, -5.0f));
    Frames(1);
  }

  // A spawner whose exit curve ends on the junction point, coming in square to it.
  CarSpawner& SpawnerInto(engine::GameObject& point) {
    const engine::Vec3 entry = point.GetTransform().Position();
    const engine::Vec3 cellCentre = point.GetComponentInParent<GridBase>(true)->GetTransform().Position();
    engine::Vec3 outward = entry - cellCentre;
    outward.y = 0.0f;
    // The lane entry lies beside the side's midpoint; come in along the side's normal.
    const engine::Vec3 normal = std::abs(outward.x) > std::abs(outward.z) ? engine::Vec3(outward.x > 0 ? 1 : -1, 0, 0)
                                                                          : engine::Vec3(0, 0, outward.z > 0 ? 1 : -1);
    return NewSpawner(entry + 10.0f * normal, entry);
  }

  // Tries a departure from each spawner; the spawners' spacing paces them.
  void TopUp() {
    const MergeCase& c = GetParam();
    if (straight->SpawnCar(Route({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}), origin, home, SpawnerColors::YELLOW,
                           false, c.straightTrucks))
      ++sentStraight;
    if (corner->SpawnCar(Route({{1, 3}, {2, 2}, {2, 3}, {2, 4}}), origin, home, SpawnerColors::GREEN, false,
                         c.cornerTrucks))
      ++sentCorner;
  }

  // The longest any vehicle on the road has stood so far.
  float LongestStand() const {
    float longest = 0.0f;
    for (const char* key : {PoolingManager::kCarKey, PoolingManager::kTruckKey})
      for (engine::GameObject* object : pools->HandedOut(key))
        if (const CarControllerNew* vehicle = object->GetComponent<CarControllerNew>())
          longest = std::max(longest, vehicle->StopTimeLeft());
    return longest;
  }

  CarSpawner* straight = nullptr;
  CarSpawner* corner = nullptr;
  int sentStraight = 0;
  int sentCorner = 0;
};

TEST_P(CornerMergeTest, BothFlowsKeepMovingThroughTheCellWhereTheCornerLaneJoins) {
  // Both lanes into (2, 2) leave it on the right: they share an exit, so the cell lets
  // one flow through at a time and the corner vehicles wait at the end of their lane.
  float longest = 0.0f;
  for (int frame = 0; frame < 60 * 120; ++frame) {
    TopUp();
    Frames(1);
    longest = std::max(longest, LongestStand());
  }
  const int arrivedStraight = sentStraight - static_cast<int>(straight->cars.size());
  const int arrivedCorner = sentCorner - static_cast<int>(corner->cars.size());
  EXPECT_LT(longest, 20.0f) << "a vehicle stood " << longest << " s, until the stuck rule came near";
  EXPECT_GE(arrivedStraight, 20) << "sent " << sentStraight;
  EXPECT_GE(arrivedCorner, 20) << "sent " << sentCorner;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, CornerMergeTest,
                         ::testing::Values(MergeCase{"Trucks", true, true}, MergeCase{"TrucksOffTheLink", false, true},
                                           MergeCase{"CarsOffTheLink", true, false}, MergeCase{"Cars", false, false}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace town::testing
