// Standing, anger and the level's running state: a vehicle that stands too long turns
// red and is counted, costs one point of happiness once per stop a little later,
// calms down after driving on; and it stands still, with its stop timers held, while
// the game is paused or the day clock is off.
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/junction_passing_control.h"

namespace town::testing {
namespace {

class VehicleStopsTest : public VehicleTest {
 protected:
  VehicleStopsTest() {
    tuning().RemoteStopMaxTime = 4.0f;
    tuning().RemoteStopResetMaxTime = 0.5f;
    engine::GameObject& road = scene.CreateObject("LongRoad");
    road.GetTransform().SetPosition({0.0f, 0.0f, -500.0f});
    longRoad = &road.AddComponent<engine::Spline>();
    longRoad->SetControlPoints({{0, 0, 0}, {0, 0, 2000}});
    car = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
    car->carSpeed = 10.0f;
    Frames(1);  // the car starts and takes the tuning values
  }

  void Drive() {
    car->follower->SetSpline(longRoad, longRoad->Project(car->GetTransform().Position()));
  }
  void Stand() { car->follower->SetSpline({}); }

  float Happiness() const { return happiness->FillBarCurrentCount; }

  engine::Spline* longRoad = nullptr;
  CarControllerNew* car = nullptr;
};

TEST_F(VehicleStopsTest, StandingPastTheLimitTurnsRedAndCostsHappinessOnceAMomentLater) {
  ASSERT_FLOAT_EQ(car->stopMaxTime, 4.0f);
  Stand();
  Seconds(3.9f);
  EXPECT_EQ(car->carType, CarControllerNew::CarType::blue);
  EXPECT_EQ(traffic->REDCARCOUNT, 0);
  Seconds(0.6f);  // 4.5 s standing
  EXPECT_EQ(car->carType, CarControllerNew::CarType::red);
  EXPECT_EQ(traffic->REDCARCOUNT, 1);
  EXPECT_EQ(car->carMesh->color, car->redCarMat);
  EXPECT_FLOAT_EQ(Happiness(), 100.0f);
  Seconds(0.9f);  // 5.4 s: red for 1.4 s
  EXPECT_FLOAT_EQ(Happiness(), 100.0f);
  Seconds(0.3f);  // 5.7 s: red for 1.7 s
  EXPECT_FLOAT_EQ(Happiness(), 100.0f - HappinesController::kCountPerUnit);
  EXPECT_TRUE(car->isEmojiActivate);
  Seconds(20.0f);
  EXPECT_FLOAT_EQ(Happiness(), 100.0f - HappinesController::kCountPerUnit) << "once for the whole stop";
  EXPECT_EQ(traffic->REDCARCOUNT, 1) << "counted once";
}

TEST_F(VehicleStopsTest, ARedCarCalmsDownOnlyAfterDrivingLongerThanTheResetTime) {
  Stand();
  Seconds(4.5f);
  ASSERT_EQ(car->carType, CarControllerNew::CarType::red);
  Drive();
  Seconds(0.3f);
  EXPECT_EQ(car->carType, CarControllerNew::CarType::red);
  EXPECT_EQ(traffic->REDCARCOUNT, 1);
  Seconds(0.3f);
  EXPECT_EQ(car->carType, CarControllerNew::CarType::blue);
  EXPECT_EQ(traffic->REDCARCOUNT, 0);
  EXPECT_EQ(car->carMesh->color, car->defaultMat);
  EXPECT_FLOAT_EQ(car->StopTimeLeft(), 0.0f) << "the stop is forgotten after moving on";
}

TEST_F(VehicleStopsTest, AShortStopInBetweenDrivingNeitherAngersNorCosts) {
  for (int round = 0; round < 5; ++round) {
    Stand();
    Seconds(3.0f);
    Drive();
    Seconds(1.0f);
  }
  EXPECT_EQ(car->carType, CarControllerNew::CarType::blue);
  EXPECT_EQ(traffic->REDCARCOUNT, 0);
  EXPECT_FLOAT_EQ(Happiness(), 100.0f);
}

// Junction control looks for stuck vehicles only while this count says some vehicle
// has stood past its limit, so it must follow every stop, drive-off, return to the
// pool and removal.
TEST_F(VehicleStopsTest, TheCountOfVehiclesStoodPastTheStuckLimitFollowsEachStop) {
  const int before = CarControllerNew::StoodPastStuckLimit();
  Stand();
  Seconds(kStuckPermittedSeconds - 0.5f);
  EXPECT_EQ(CarControllerNew::StoodPastStuckLimit(), before);
  Seconds(1.0f);
  EXPECT_EQ(CarControllerNew::StoodPastStuckLimit(), before + 1);
  Seconds(5.0f);
  EXPECT_EQ(CarControllerNew::StoodPastStuckLimit(), before + 1) << "counted once per stop";
  Drive();
  Seconds(1.0f);
  EXPECT_EQ(CarControllerNew::StoodPastStuckLimit(), before) << "it drove on";

  Stand();
  Seconds(kStuckPermittedSeconds + 1.0f);
  ASSERT_EQ(CarControllerNew::StoodPastStuckLimit(), before + 1);
  car->ResetAllVariables();
  EXPECT_EQ(CarControllerNew::StoodPastStuckLimit(), before) << "back in its pool";

  car->SetStopTimeLeft(kStuckPermittedSeconds + 1.0f);
  ASSERT_EQ(CarControllerNew::StoodPastStuckLimit(), before + 1);
  scene.Destroy(car->Owner());
  Frames(1);
  EXPECT_EQ(CarControllerNew::StoodPastStuckLimit(), before) << "destroyed";
}

struct HeldState {
  const char* name;
  TrafficController::PlayerState state;
  bool clock;
};

class VehicleHeldTest : public VehicleStopsTest, public ::testing::WithParamInterface<HeldState> {};

TEST_P(VehicleHeldTest, StandsStillWithItsStopTimersHeld) {
  Drive();
  Seconds(0.5f);
  const engine::Vec3 before = car->GetTransform().Position();
  const float stoodBefore = car->StopTimeLeft();
  traffic->playerState = GetParam().state;
  day->IsTimeActivate = GetParam().clock;
  Seconds(10.0f);
  EXPECT_EQ(car->GetTransform().Position(), before);
  EXPECT_FLOAT_EQ(car->StopTimeLeft(), stoodBefore);
  EXPECT_EQ(car->carType, CarControllerNew::CarType::blue);
  EXPECT_EQ(car->CarStopType, CarControllerNew::CarStopTypes::type1);

  traffic->playerState = TrafficController::PlayerState::play;
  day->IsTimeActivate = true;
  Seconds(0.5f);
  EXPECT_GT(glm::length(car->GetTransform().Position() - before), 4.0f) << "it drives on";
}

INSTANTIATE_TEST_SUITE_P(States, VehicleHeldTest,
                         ::testing::Values(HeldState{"Paused", TrafficController::PlayerState::pause, true},
                                           HeldState{"ClockOff", TrafficController::PlayerState::play, false},
                                           HeldState{"Failed", TrafficController::PlayerState::fail, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace town::testing
