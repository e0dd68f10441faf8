// At the end of its lane a vehicle's ray meets the next cell's junction point, and
// often a vehicle standing there too. Only a vehicle the yield rule says it must wait
// for holds it; any other leaves the junction entry to go ahead as usual.
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

class CarLaneEndTest : public VehicleTest {
 protected:
  CarLaneEndTest() {
    StraightRoad();
    BuildingsAtTheRowEnds();
  }

  // Sends a car and drives it until it is close to the end of its lane in (0, 1).
  CarControllerNew& CarNearingTheEndOf01() {
    CarControllerNew* car = SendAlongTheRow();
    if (!car) throw std::runtime_error("no car");
    for (int frame = 0; frame < 60 * 20; ++frame) {
      if (car->CurrentGridBase.Get() == &Cell(0, 1) && car->follower->Percent() > 0.8f) return *car;
      Frames(1);
    }
    throw std::runtime_error("the car never came near the end of (0, 1)");
  }

  // A car standing on no cell, its back on the junction point where (0, 2) begins,
  // facing along the road.
  CarControllerNew& CarStandingAtTheEntryOf02() {
    CarControllerNew& other = *scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
    const engine::Vec3 entry = JunctionAt(0, 2, P::left).GetTransform().Position();
    const float bodyHalf = 3.0f;  // car.json's body is 6 long
    other.GetTransform().SetPose(entry + engine::Vec3(bodyHalf, 0.0f, 0.0f), engine::LookRotation({1.0f, 0.0f, 0.0f}));
    return other;
  }

};

TEST_F(CarLaneEndTest, OnlyAVehicleItMustWaitForHoldsItAtTheEndOfItsLane) {
  struct Case {
    const char* ahead;
    bool aheadHasNoRoad;  // the yield rule makes a vehicle wait for one with no road
    bool entersTheNextCell;
  };
  for (const Case c : {Case{"a car it need not wait for", false, true}, Case{"a car with no road", true, false}}) {
    SCOPED_TRACE(c.ahead);
    CarControllerNew& car = CarNearingTheEndOf01();
    CarControllerNew& other = CarStandingAtTheEntryOf02();
    other.IsNoRoadCar = c.aheadHasNoRoad;
    bool metIt = false, entered = false;
    for (int frame = 0; frame < 120; ++frame) {
      Frames(1);
      metIt = metIt || (car.CurrentGridBase.Get() == &Cell(0, 1) && car.isCar);
      entered = entered || car.CurrentGridBase.Get() == &Cell(0, 2);
    }
    EXPECT_TRUE(metIt) << "its ray met the car ahead before the end of its lane";
    EXPECT_EQ(entered, c.entersTheNextCell);
    if (!c.entersTheNextCell) {
      EXPECT_EQ(car.CurrentGridBase.Get(), &Cell(0, 1));
      EXPECT_EQ(car.CarStopType, CarControllerNew::CarStopTypes::type4) << "it yields";
    }
    // Clear the road for the next case.
    scene.Destroy(other.Owner());
    car.DestroyCar(false);
    Frames(1);
  }
}

}  // namespace
}  // namespace town::testing
