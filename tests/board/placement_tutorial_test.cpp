// The tutorial's hold on placement: stores go on its fixed cells, a store is set
// only when the tutorial asks, and its rotate and move prompts follow placement.
#include "tests/board/placement_fixture.h"

namespace town::testing {
namespace {

using Action = StoreSpawner::InputActionTypes;
using TutorialStep = PlacementTutorial::Step;

class RecordingTutorial : public engine::Component, public PlacementTutorial {
 public:
  bool IsTutorialRunning() const override { return true; }
  TutorialStep CurrentStep() const override { return step; }
  void SetStep(TutorialStep next) override { step = next; }
  void StartRotatePrompt() override { calls.push_back("rotate prompt"); }
  void StartMovePrompt() override { calls.push_back("move prompt"); }
  void HideDrawingHand() override { calls.push_back("hide hand"); }
  void StartScreenMove() override { calls.push_back("screen move"); }

  TutorialStep step = TutorialStep::OTHER;
  std::vector<std::string> calls;
};

class TutorialPlacement : public PlacementTest {
 protected:
  // The tutorial's fixed cells need a larger board than the others.
  TutorialPlacement() : PlacementTest(25) {
    tutorial = &scene.CreateObject("Tutorial").AddComponent<RecordingTutorial>();
    scene.System<PlacementLinks>().Offer(*tutorial, *tutorial);
  }
  RecordingTutorial* tutorial = nullptr;
};

TEST_F(TutorialPlacement, StoresGoOnTheFixedCellsNearTheTouch) {
  struct Case {
    TutorialStep step;
    Spot touched;
    bool placed;
    Spot cell;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {TutorialStep::ROTATE_STORE, {11, 18}, false, {}, {}},
      {TutorialStep::SET_STORE, {12, 19}, true, {11, 18}, {"move prompt"}},
      {TutorialStep::SET_STORE, {3, 3}, false, {}, {}},
      {TutorialStep::SET_CLOTHES_STORE, {7, 16}, true, {6, 15}, {"rotate prompt"}},
      {TutorialStep::MOVE_STORE, {11, 16}, true, {11, 15}, {"hide hand"}},
      {TutorialStep::MOVE_STORE, {2, 2}, true, {11, 18}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.step));
    for (Store* old : scene.FindAll<Store>(true)) scene.Destroy(old->Owner());
    scene.FlushDestroys();
    tutorial->step = c.step;
    tutorial->calls.clear();
    Release(c.touched.first, c.touched.second, Action::ADD_STORE_3X2);
    const std::vector<Store*> stores = scene.FindAll<Store>(true);
    ASSERT_EQ(stores.size(), c.placed ? 1u : 0u);
    if (!c.placed) continue;
    EXPECT_EQ(SpotOf(stores[0]->Placement()->PositionOnTheGrid), c.cell);
    EXPECT_EQ(tutorial->calls, c.calls);
  }
  EXPECT_EQ(tutorial->step, TutorialStep::MOVE_STORE) << "a missed move does not advance the tutorial";
}

TEST_F(TutorialPlacement, AStoreIsSetAndMovedOnlyWhenTheTutorialAsks) {
  tutorial->step = TutorialStep::SET_STORE;
  Release(11, 18, Action::ADD_STORE_3X2);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  store->ActivateStore();
  EXPECT_EQ(Cell(11, 18).OccupiedType, GridOccuiedTypes::NONE) << "not at the apply step";

  tutorial->step = TutorialStep::ROTATE_STORE;
  store->MoveStore();
  scene.FlushDestroys();
  ASSERT_EQ(scene.FindAll<Store>(true).size(), 1u) << "no move at the rotate step";
  store->RotateStore(false);
  EXPECT_EQ(tutorial->step, TutorialStep::ROTATE_STORE);
  store->RotateStore(false);  // -180
  EXPECT_EQ(tutorial->step, TutorialStep::APPLY_STORE);

  store->RotateStore(false);
  store->RotateStore(false);  // back to -360 over free cells
  store->ActivateStore();
  EXPECT_EQ(Cell(11, 18).OccupiedType, GridOccuiedTypes::OFFICE);
  EXPECT_EQ(tutorial->calls.back(), "screen move");
}

}  // namespace
}  // namespace town::testing
