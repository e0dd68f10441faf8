// A car sent along a straight road drives cell to cell, choosing at each junction
// point the lane towards the next cell of its route, waits for and gets passing
// permission, and arrives at the arrival collider of its destination, where it goes
// back to its pool and leaves no trace on the board.
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

class VehicleDriveTest : public VehicleTest {
 protected:
  VehicleDriveTest() {
    StraightRoad();
    BuildingsAtTheRowEnds();
  }

  CarControllerNew* Send() { return SendAlongTheRow(); }

};

TEST_F(VehicleDriveTest, DrivesCellToCellAlongItsLanesAndArrivesHome) {
  CarControllerNew* car = Send();
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(traffic->TOTALCARCOUNT, 1);
  EXPECT_EQ(car->direction, CarControllerNew::Direction::forward);

  std::vector<std::string> cells, lanes;
  for (int frame = 0; frame < 60 * 20 && car->Owner().ActiveSelf(); ++frame) {
    Frames(1);
    const GridBase* current = car->CurrentGridBase.Get();
    if (!current || !car->Owner().ActiveSelf()) continue;
    const std::string name = current->Owner().Name();
    if (cells.empty() || cells.back() != name) {
      cells.push_back(name);
      for (const JunctionPool& entry : current->JunctionPools)
        if (entry.Car.Get() == car) lanes.push_back(LaneName(*entry.SelectedRoad));
      EXPECT_EQ(CarsOn(static_cast<int>(current->GridRowColumn.x), static_cast<int>(current->GridRowColumn.y)), 1)
          << "the car stands on the cell whose lane it chose";
    }
  }
  ASSERT_FALSE(car->Owner().ActiveSelf()) << "the car never arrived";
  std::vector<std::string> expected;
  for (int j = 0; j <= 4; ++j) expected.push_back(Cell(0, j).Owner().Name());
  EXPECT_EQ(cells, expected);
  EXPECT_EQ(lanes, std::vector<std::string>(5, "left-right"));

  EXPECT_TRUE(spawner->cars.empty());
  EXPECT_EQ(traffic->TOTALCARCOUNT, 0);
  for (int j = 0; j <= 4; ++j) {
    EXPECT_TRUE(Cell(0, j).JunctionPools.empty()) << "cell " << j;
    EXPECT_EQ(CarsOn(0, j), 0) << "cell " << j;
  }
  EXPECT_EQ(pools->HandedOut(PoolingManager::kCarKey).size(), 0u) << "the car went back to its pool";
  EXPECT_EQ(car->collisionWidth, 6.0f) << "and was reset there";
}

TEST_F(VehicleDriveTest, TheSecondCarWaitsForSpacingAndFollowsWithoutTouchingTheFirst) {
  CarControllerNew* first = Send();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Send(), nullptr) << "the first one still stands at the exit";
  CarControllerNew* second = nullptr;
  float closest = 1e9f;
  for (int frame = 0; frame < 60 * 20; ++frame) {
    Frames(1);
    if (!second) second = Send();
    if (second && first->Owner().ActiveSelf() && second->Owner().ActiveSelf())
      closest = std::min(closest, glm::length(first->GetTransform().Position() - second->GetTransform().Position()));
    if (second && !second->Owner().ActiveSelf()) break;
  }
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(first->Owner().ActiveSelf());
  EXPECT_FALSE(second->Owner().ActiveSelf());
  EXPECT_GE(closest, 6.0f) << "the follower keeps its distance";
  EXPECT_EQ(traffic->TOTALCARCOUNT, 0);
}

}  // namespace
}  // namespace town::testing
