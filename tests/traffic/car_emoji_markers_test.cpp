// The shown emoji markers the scene keeps for the spacing rule: a marker counts while
// it is active in the hierarchy, however it got there or lost it (its own switch, its
// emoji's, the vehicle's root sent to the pool), and never once its vehicle is being
// destroyed.
#include "tests/traffic/vehicle_fixture.h"
#include "traffic/car_emoji_markers.h"

namespace town::testing {
namespace {

class CarEmojiMarkersTest : public VehicleTest {
 protected:
  void SetUp() override {
    mine = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
    theirs = scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>();
    Frames(1);
    markers = scene.FindSystem<CarEmojiMarkers>();
    ASSERT_NE(markers, nullptr) << "vehicles have their markers watched when they wake";
    emoji = theirs->emojis.front().Get();
    marker = &emoji->GetTransform().Child(0)->Owner();
    emoji->GetTransform().SetPosition(Own().GetTransform().Position() + engine::Vec3(50.0f, 0.0f, 0.0f));
  }
  engine::GameObject& Own() const { return *mine->emojis.front(); }
  bool Near() const { return mine->IsNearAnyTrafficIndicator(Own()); }

  CarControllerNew* mine = nullptr;
  CarControllerNew* theirs = nullptr;
  CarEmojiMarkers* markers = nullptr;
  engine::GameObject* emoji = nullptr;
  engine::GameObject* marker = nullptr;
};

TEST_F(CarEmojiMarkersTest, AMarkerCountsExactlyWhileItIsActiveInTheHierarchy) {
  struct Step {
    const char* what;
    engine::GameObject* object;
    bool active;
    bool near;
  };
  const std::vector<Step> steps = {
      {"the marker on under a hidden emoji", marker, true, false},
      {"its emoji shown", emoji, true, true},
      {"the vehicle sent to its pool", &theirs->Owner(), false, false},
      {"the vehicle out again", &theirs->Owner(), true, true},
      {"the marker off", marker, false, false},
  };
  for (const Step& step : steps) {
    step.object->SetActive(step.active);
    EXPECT_EQ(Near(), step.near) << step.what;
    EXPECT_EQ(markers->ShownCount(), step.near ? 1 : 0) << step.what;
  }
}

TEST_F(CarEmojiMarkersTest, AVehicleBeingDestroyedNoLongerCountsAndItsMarkersAreForgotten) {
  emoji->SetActive(true);
  marker->SetActive(true);
  ASSERT_TRUE(Near());
  scene.Destroy(theirs->Owner());
  EXPECT_FALSE(Near()) << "destroyed at the end of the frame, gone for the rule at once";
  scene.FlushDestroys();
  EXPECT_EQ(markers->ShownCount(), 0);
  // A new vehicle may take the freed slots: it must start with nothing shown.
  ASSERT_NE(scene.Instantiate(ShippedVehicle("car.json")).GetComponent<CarControllerNew>(), nullptr);
  Frames(1);
  EXPECT_FALSE(Near());
  EXPECT_EQ(markers->ShownCount(), 0);
}

}  // namespace
}  // namespace town::testing
