// The forward ray: what it sees of the vehicles ahead and which of them the yield
// rule is asked about, and the spacing of the emojis' off-screen markers.
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/vehicle_bodies.h"

namespace town::testing {
namespace {

class VehicleForwardRayTest : public VehicleTest {
 protected:
  // Two cars facing +z, the one ahead placed so that the ray of the one behind
  // meets its back `gap` units from the model of the one behind.
  void Place(float gap) {
    behind = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
    ahead = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
    Frames(1);
    behind->GetTransform().SetPose({0.0f, 0.0f, 0.0f}, engine::kIdentity);
    // Both models sit equally far behind their roots; car.json's body is 6 long.
    const float bodyHalf = 3.0f;
    ahead->GetTransform().SetPose({0.0f, 0.0f, gap + bodyHalf}, engine::kIdentity);
    behind->collisionWidth = 10.0f;
    behind->CarWaitOtherCarType = CarControllerNew::CarWaitOtherCarTypes::type9;  // never recorded by a rule
    Frames(1);
  }

  CarControllerNew* behind = nullptr;
  CarControllerNew* ahead = nullptr;
};

TEST_F(VehicleForwardRayTest, AVehicleNineUnitsAheadIsSeenButTheYieldRuleIsNotAsked) {
  Place(9.0f);
  EXPECT_TRUE(behind->isCar);
  EXPECT_NEAR(behind->dist, 9.0f, 0.05f);
  EXPECT_EQ(behind->CarWaitOtherCarType, CarControllerNew::CarWaitOtherCarTypes::type9);
  EXPECT_NE(behind->CarStopType, CarControllerNew::CarStopTypes::type4);
}

TEST_F(VehicleForwardRayTest, AVehicleSixUnitsAheadIsPutToTheYieldRule) {
  Place(6.0f);
  EXPECT_TRUE(behind->isCar);
  EXPECT_NEAR(behind->dist, 6.0f, 0.05f);
  ASSERT_EQ(behind->_currentCollidedCar.size(), 1u);
  EXPECT_EQ(behind->_currentCollidedCar.front().Get(), ahead);
  EXPECT_NE(behind->CarWaitOtherCarType, CarControllerNew::CarWaitOtherCarTypes::type9) << "the rule recorded its answer";
  const bool mustWait = junctions->IsCollisionThisCar(*behind, *ahead);
  EXPECT_EQ(behind->CarStopType == CarControllerNew::CarStopTypes::type4, mustWait);
}

// A vehicle's body is known by its id once its own ray has met it; before that, and
// after the vehicle is gone, the body's parts tell.
TEST_F(VehicleForwardRayTest, TheVehicleAheadIsNamedBeforeAndAfterItsBodyIsKnownAndNotOnceItIsGone) {
  // Made first, the vehicle ahead has the lower ids, and its body becomes known last.
  ahead = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
  behind = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
  ahead->SetEnabled(false);  // its ray does not run, so its body is not known yet
  behind->GetTransform().SetPose({0.0f, 0.0f, 0.0f}, engine::kIdentity);
  ahead->GetTransform().SetPose({0.0f, 0.0f, 9.0f}, engine::kIdentity);
  behind->collisionWidth = 10.0f;
  auto named = [&] {
    return behind->_currentCollidedCar.size() == 1 && behind->_currentCollidedCar.front().Get() == ahead;
  };
  Frames(1);
  EXPECT_TRUE(behind->isCar);
  EXPECT_TRUE(named()) << "found from the body's parts";
  ahead->SetEnabled(true);
  Frames(2);
  EXPECT_TRUE(named()) << "known by the body's id";
  scene.Destroy(*ahead);
  Frames(2);
  EXPECT_TRUE(behind->isCar) << "the body still stands in the way";
  EXPECT_TRUE(behind->_currentCollidedCar.empty()) << "but no vehicle is put to the yield rule";
}

TEST_F(VehicleForwardRayTest, TheBodyTableNamesEachVehicleWhateverOrderItsBodiesBecomeKnownIn) {
  std::vector<CarControllerNew*> cars;
  for (int i = 0; i < 4; ++i) cars.push_back(scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>());
  VehicleBodies& bodies = scene.System<VehicleBodies>();
  // Ids far apart and out of order: the table grows at both ends.
  const uint32_t ids[] = {5000, 7000, 4000, 12};
  for (int i : {1, 2, 0, 3}) bodies.Remember(ids[i], *cars[i]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(bodies.VehicleOf(ids[i]).Get(), cars[i]) << ids[i];
  for (uint32_t unknown : {0u, 11u, 13u, 4500u, 7001u, 0xFFFFFFFFu}) EXPECT_FALSE(bodies.VehicleOf(unknown)) << unknown;
}

TEST_F(VehicleForwardRayTest, ItsOwnBodyIsNeverTakenForAVehicleAhead) {
  behind = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
  Frames(2);
  EXPECT_FALSE(behind->isCar);
  EXPECT_TRUE(behind->_currentCollidedCar.empty());
}

TEST_F(VehicleForwardRayTest, AnEmojiMarkerIsNearWhenAnotherShownMarkerIsWithin150Units) {
  Place(40.0f);
  engine::GameObject& mine = *behind->emojis.front();
  engine::GameObject& theirs = *ahead->emojis.front();
  mine.SetActive(true);
  mine.GetTransform().Child(0)->Owner().SetActive(true);
  EXPECT_FALSE(behind->IsNearAnyTrafficIndicator(mine)) << "its own marker does not count";
  theirs.SetActive(true);
  engine::GameObject& marker = theirs.GetTransform().Child(0)->Owner();
  marker.SetActive(true);
  struct Case {
    float distance;
    bool near;
  };
  for (const Case c : {Case{100.0f, true}, Case{149.0f, true}, Case{151.0f, false}, Case{400.0f, false}}) {
    theirs.GetTransform().SetPosition(mine.GetTransform().Position() + engine::Vec3(c.distance, 0.0f, 0.0f));
    EXPECT_EQ(behind->IsNearAnyTrafficIndicator(mine), c.near) << c.distance;
  }
  theirs.GetTransform().SetPosition(mine.GetTransform().Position());
  marker.SetActive(false);
  EXPECT_FALSE(behind->IsNearAnyTrafficIndicator(mine)) << "a marker switched off does not count";
}

}  // namespace
}  // namespace town::testing
