// Route replacement on the way: a new route is taken only when it starts where the
// current one does, passes the car's cell, and parts from the current route after
// the cell the car has reached (c < a - 1, with c the car's index on its route and
// a the first index at which the routes differ).
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

using Cells = std::vector<std::pair<int, int>>;

struct ChangeCase {
  const char* name;
  Cells current;  // the car's route; empty for none
  std::pair<int, int> at;  // the cell whose lane the car chose; (-1, -1) for none
  Cells offered;
  bool adopted;
};

const Cells kRoute = {{0, 0}, {0, 1}, {0, 2}, {0, 3}};

const ChangeCase kCases[] = {
    {"SharesTwoCellsCarInTheFirst", kRoute, {0, 0}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, true},      // c = 0, a = 2
    {"SharesTwoCellsCarInTheSecond", kRoute, {0, 1}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, false},    // c = 1, a = 2
    {"SharesThreeCellsCarInTheSecond", kRoute, {0, 1}, {{0, 0}, {0, 1}, {0, 2}, {1, 2}}, true},   // c = 1, a = 3
    {"LongerWithTheSameStart", kRoute, {0, 1}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, true},  // a = 4
    {"StartsElsewhere", kRoute, {0, 0}, {{1, 0}, {1, 1}, {1, 2}}, false},
    {"TheSameRoute", kRoute, {0, 0}, kRoute, false},
    {"DoesNotPassTheCar", kRoute, {0, 2}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, false},
    {"CarHasChosenNoLaneYet", kRoute, {-1, -1}, {{0, 0}, {0, 1}, {1, 1}, {2, 1}}, false},
    {"NoRouteYet", {}, {0, 0}, {{0, 0}, {0, 1}}, false},  // a = 0: no index is below -1
};

class VehicleChangePathTest : public VehicleTest, public ::testing::WithParamInterface<ChangeCase> {
 protected:
  VehicleChangePathTest() {
    Build(6, 6);
    Frames(1);
    car = &scene.CreateObject("Car").AddComponent<CarControllerNew>();
  }
  CarControllerNew* car = nullptr;
};

TEST_P(VehicleChangePathTest, TakesTheNewRouteOnlyWhenItFitsWhereTheCarIs) {
  const ChangeCase& c = GetParam();
  car->MyPath = Route(c.current);
  if (c.at.first >= 0) car->_selectedGridBase = &Cell(c.at.first, c.at.second);
  const PathNodeList before = car->MyPath;
  const PathNodeList offered = Route(c.offered);
  car->ChangePath(offered);
  EXPECT_EQ(car->MyPath, c.adopted ? offered : before);
}

INSTANTIATE_TEST_SUITE_P(Cases, VehicleChangePathTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace town::testing
