// The stage machine while a level is played: the stage timer and its conditions,
// the connection hold on the houses of two stages back, the stage switch with and
// without looping, the house counter and the level's completion, the camera limits
// a stage pushes, the level-creation mode, and the loading steps a second in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level_manager.h"
#include "core/stage_tutorial.h"
#include "economy/level_settings_source.h"
#include "engine/input.h"
#include "level_state_fixture.h"

namespace town {
namespace {

using testing::StageTest;

// Three houses, one per stage, and a last stage with nothing: the shape of a level.
LevelBoard ThreeHouseBoard(float seconds = 10.0f) {
  // Builds four houses and four stages, each stage listing one house by its index. All stages
  // share the same time, and 0 leaves them without a time condition.
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3), testing::House("H2", 3, 8), testing::House("H3", 8, 3),
                     testing::House("H4", 8, 8)};
  board.MyStates = {testing::Stage("One", {0}, seconds), testing::Stage("Two", {1}, seconds),
                    testing::Stage("Three", {2}, seconds), testing::Stage("Four", {3}, seconds)};
  return board;
}

class StageFlow : public StageTest {};

struct TimeCase {
  // Becomes the suffix of the test's name, so it may hold only letters, digits and underscores.
  const char* what;
  bool speedUp;
  float seconds;  // of play until the 30 s condition holds
};

class TimeCondition : public StageTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeCondition, AThirtySecondStageEndsAfterItsTimeScaledByTheSpeedUp) {
  // With the speed-up on, time counts 1.5 times as fast, so the 30 s condition holds after 30 /
  // 1.5 = 20 s of play.
  GlobalVariables::RemoteConfig->SpeedUpMultipler = 1.5f;
  prefs.SetInt(TrafficController::kSpeedUpKey, GetParam().speedUp ? 1 : 0);
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3), testing::House("H2", 8, 8)};
  board.MyStates = {testing::Stage("One", {0}, 30.0f), testing::Stage("Two", {1}, 30.0f)};
  StartLevel(board);
  Frames(1);
  // The two waits straddle the limit. At normal speed the stage is checked near 29.8 s and 30.2 s;
  // sped up, 19.8 s counts as 29.7 s and 20.2 s as 30.3 s.
  Seconds(GetParam().seconds - 0.2f);
  EXPECT_EQ(manager->GetStateIndex(), 0);
  Seconds(0.4f);
  EXPECT_EQ(manager->GetStateIndex(), 1);
  EXPECT_EQ(manager->CurrentStateName, "Two");
  EXPECT_EQ(StageAt(0).TotalTimeElapdes, 0.0f) << "a stage that ends starts from zero";
}

INSTANTIATE_TEST_SUITE_P(Speeds, TimeCondition,
                         ::testing::Values(TimeCase{"normal", false, 30.0f}, TimeCase{"speed_up", true, 20.0f}),
                         [](const ::testing::TestParamInfo<TimeCase>& info) { return std::string(info.param.what); });

TEST_F(StageFlow, NothingCountsWhileTheLevelIsNotPlayed) {
  StartLevel(ThreeHouseBoard());
  // Set before the first frame, so no stage time has been counted yet. The 15 s that follow would
  // be enough to end a 10 s stage.
  traffic->playerState = TrafficController::PlayerState::pause;
  Seconds(15.0f);
  EXPECT_EQ(manager->GetStateIndex(), 0);
  // Only the loading step a second in ran, for one frame.
  EXPECT_LE(StageAt(0).TotalTimeElapdes, testing::kFrame + 1e-6f);
}

struct CarCase {
  const char* what;
  int total, red;
  bool ends;
};

class CarConditions : public StageTest, public ::testing::WithParamInterface<CarCase> {};

// Stage one asks for at least 5 cars in all, 3 of them not red, and 1 red.
TEST_P(CarConditions, EveryEnabledCountMustBeReached) {
  // With 0 seconds the time condition is off, so only the car counts can end the first stage.
  LevelBoard board = ThreeHouseBoard(0.0f);
  LevelStage& first = board.MyStates[0];
  first.UseTotalCarCountCondition = true;
  first.TotalCarCountCheckValue = 5;
  // Green cars are those that are not red, total minus red. The case 5 and 3 leaves 2, below the 3
  // asked for, although the total and the red count are reached; 4 and 1 leaves 3 but misses the
  // total of 5.
  first.UseGreenCarCondition = true;
  first.GreenCarCountCheckValue = 3;
  first.UseRedCarCountCondition = true;
  first.RedCarCountCheckValue = 1;
  StartLevel(board);
  traffic->TOTALCARCOUNT = GetParam().total;
  traffic->REDCARCOUNT = GetParam().red;
  Seconds(0.5f);
  // The later stages have no condition of their own, so the check asks only whether the first
  // stage was left, not which one is current now.
  EXPECT_EQ(manager->GetStateIndex() > 0, GetParam().ends);
}

INSTANTIATE_TEST_SUITE_P(Counts, CarConditions,
                         ::testing::Values(CarCase{"all_reached", 5, 1, true}, CarCase{"too_few_cars", 4, 1, false},
                                           CarCase{"too_many_red", 5, 3, false}, CarCase{"no_red", 5, 0, false}),
                         [](const ::testing::TestParamInfo<CarCase>& info) { return std::string(info.param.what); });

// A stage waits for the houses listed two stages before it, so stage three depends on H1 and stage
// four on H2.
TEST_F(StageFlow, AStageOneHouseWithoutARouteHoldsTheStageThreeTimerAndShowsThePauseMarker) {
  StartLevel(ThreeHouseBoard(5.0f));
  Seconds(1.5f);
  // Routes adds an empty store where the building has none. H1 then has a store without a route,
  // which is what holds the timer.
  for (const char* house : {"H1", "H2", "H3", "H4"}) Routes(house);  // every house keeps routes
  // With H2 connected, H1 is the one house that can be holding stage three.
  GiveRoute("H2");
  Seconds(11.0f);  // stages one and two run their five seconds each
  ASSERT_EQ(manager->GetStateIndex(), 2);
  // Twice the stage's five seconds, so without the hold it would have ended.
  Seconds(10.0f);
  EXPECT_EQ(manager->GetStateIndex(), 2) << "H1 of stage one has no route";
  EXPECT_EQ(StageAt(2).TotalTimeElapdes, 0.0f);
  EXPECT_TRUE(counter->IsPause);
  EXPECT_TRUE(pauseMarker->ActiveSelf());

  GiveRoute("H1");
  // The time starts from zero once the hold is lifted: about 2 s here, then 5.5 s after the next
  // wait, past the stage's 5 s.
  Seconds(2.0f);
  EXPECT_FALSE(pauseMarker->ActiveSelf());
  EXPECT_GT(StageAt(2).TotalTimeElapdes, 1.5f);
  Seconds(3.5f);
  EXPECT_EQ(manager->GetStateIndex(), 3);
}

TEST_F(StageFlow, AStoreListedByAStageNeverHoldsTheStagesAfterIt) {
  LevelBoard board;
  // The store is building 0 and stands in stage one, exactly where stage three looks for houses to
  // wait for.
  board.Buildings = {testing::GroceryStore("Grocery", 8, 4), testing::House("H1", 3, 3), testing::House("H2", 3, 10)};
  board.MyStates = {testing::Stage("One", {0}, 2.0f), testing::Stage("Two", {1}, 2.0f),
                    testing::Stage("Three", {2}, 2.0f), testing::Stage("Four", {}, 2.0f)};
  StartLevel(board);
  Seconds(1.5f);
  Routes("H1");
  // H1 belongs to stage two, so its route keeps stage four from being held.
  GiveRoute("H1");
  // Brings the play time to 7 s: three stages of 2 s end at about 6 s, and the fourth is still
  // running.
  Seconds(5.5f);
  EXPECT_EQ(manager->GetStateIndex(), 3) << "stage three ran although its stage-one store keeps no routes";
}

TEST_F(StageFlow, SpawnNextHouseEndsTheTimeConditionOnTheNextFrame) {
  // A minute per stage, so after 2 s only the request from the counter can end the first one.
  StartLevel(ThreeHouseBoard(60.0f));
  Seconds(2.0f);
  ASSERT_EQ(manager->GetStateIndex(), 0);
  counter->SpawnNextHouse();
  Frames(1);
  EXPECT_EQ(manager->GetStateIndex(), 1);
}

TEST_F(StageFlow, TheNextStageStepStopsAfterTheLastStageAndLoopsBackWhenAsked) {
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3)};
  // The long times keep the timers out of the way; the stages change only through the calls below.
  board.MyStates = {testing::Stage("One", {0}, 60.0f), testing::Stage("Two", {}, 60.0f),
                    testing::Stage("Three", {}, 60.0f)};
  StartLevel(board);
  Frames(1);
  manager->ChangeState(false);
  manager->ChangeState(false);
  ASSERT_EQ(manager->CurrentState(), &StageAt(2));
  // A time other than zero makes the reset visible when the stage ends.
  StageAt(2).TotalTimeElapdes = 7.0f;
  manager->ChangeState(false);
  EXPECT_EQ(manager->CurrentState(), &StageAt(2)) << "the last stage stays current";
  // The index goes one past the last of the three stages (0 to 2) while the current stage stays
  // where it was. A further call without looping changes neither.
  EXPECT_EQ(manager->GetStateIndex(), 3);
  EXPECT_EQ(StageAt(2).TotalTimeElapdes, 0.0f) << "but it has ended";
  manager->ChangeState(false);
  EXPECT_EQ(manager->GetStateIndex(), 3);

  // Puts the index back on the last stage, so that the looping step wraps from 2 to 0.
  manager->ChangeStateIndex(2);
  manager->ChangeState(true);
  EXPECT_EQ(manager->CurrentState(), &StageAt(0));
  EXPECT_EQ(manager->GetStateIndex(), 0);
  EXPECT_EQ(manager->CurrentStateName, "One");
}

TEST_F(StageFlow, AStageOfAnotherBoardSwitchesToTheFirstStage) {
  StartLevel(ThreeHouseBoard());
  Frames(1);
  // Moves on to stage two first; otherwise a return to the first stage could not be told from no
  // change at all.
  manager->ChangeState(false);
  LevelStateBase& stranger = scene.CreateObject("Elsewhere").AddComponent<LevelStateBase>();
  manager->SetCurrentState(&stranger);
  EXPECT_EQ(manager->CurrentState(), &StageAt(0));
}

TEST_F(StageFlow, TheCounterCountsStagesAndTheTargetCompletesTheLevelTenSecondsLater) {
  // Two is reached when the second stage ends, since the count starts at 0 on entering the first
  // stage and rises with each stage after it.
  day->TargetHouse = 2;
  StartLevel(ThreeHouseBoard(3.0f));
  Frames(2);
  EXPECT_EQ(counter->CurrentHouseCount, 0);
  EXPECT_EQ(counter->HouseCount->text, "0 / 2");
  EXPECT_EQ(counter->HouseCountTop->text, "0 / 2");
  Seconds(1.5f);
  // The ring shows the time of the frame before (the counter runs before the stage).
  EXPECT_NEAR(counter->HouseImage->fillAmount, 1.0f - StageAt(0).TotalTimeElapdes / 3.0f, 0.01f);
  EXPECT_LT(counter->HouseImage->fillAmount, 1.0f);
  // Play time is now about 3.5 s, past the end of stage one; the next wait brings it to 6.5 s,
  // past the end of stage two.
  Seconds(2.0f);
  EXPECT_EQ(counter->CurrentHouseCount, 1);
  EXPECT_EQ(counter->HouseCount->text, "1 / 2");
  Seconds(3.0f);
  ASSERT_EQ(counter->CurrentHouseCount, 2);
  EXPECT_FALSE(ringParent->ActiveSelf());
  EXPECT_TRUE(counter->CompletionStarted());
  // The target was reached between 6.0 s and now (6.5 s); the completion is due 10 s on.
  Seconds(9.0f);
  // At about 15.5 s the completion is not yet due; at 17 s it has been raised.
  EXPECT_EQ(Count(GameState::LevelComplete), 0);
  Seconds(1.5f);
  EXPECT_EQ(Count(GameState::LevelComplete), 1);
  // The houses still stand at or above the target here, so a completion started again in each
  // frame would show up as a second event.
  Seconds(5.0f);
  EXPECT_EQ(Count(GameState::LevelComplete), 1) << "one completion";
}

// Stands in for the construction tools, which hand the day cycle the level's record.
class RecordSource : public engine::Component, public ILevelSettingsSource {
 public:
  // Returns a reference to the source's own field, so a value the test writes after adding the
  // component is what the day cycle reads.
  const LevelData& LevelSettings() const override { return record; }
  LevelData record;
};

TEST_F(StageFlow, WithoutASnapshotTheTargetComesFromTheLevelRecordASecondIn) {
  // Zero means no target yet. Without that rule a count of 1 would already be at or above it.
  day->TargetHouse = 0;
  scene.CreateObject("Tools").AddComponent<RecordSource>().record.TargetHouse = 1;
  StartLevel(ThreeHouseBoard(0.5f));
  // Stage one ends at 0.5 s, so a house is counted before the record arrives at one second.
  Seconds(0.9f);
  EXPECT_EQ(counter->CurrentHouseCount, 1);
  EXPECT_FALSE(counter->CompletionStarted()) << "no target before the day cycle has the record";
  Seconds(0.3f);
  EXPECT_EQ(day->TargetHouse, 1);
  EXPECT_TRUE(counter->CompletionStarted());
}

TEST_F(StageFlow, EachStagePushesItsCameraRecordWhenItIsEntered) {
  LevelBoard board = ThreeHouseBoard(3.0f);
  // Each value differs from stage to stage, so a reading tells which record was pushed. Stage two
  // gets 350, 650 and a right bound of 200.
  for (size_t i = 0; i < board.MyStates.size(); ++i) {
    CameraStateScriptable& camera = board.MyStates[i].CameraStateData;
    camera.CameraZoomOutMaxValue = 300.0f + 50.0f * static_cast<float>(i);
    camera.MapViewZoomOutValue = 600.0f + 50.0f * static_cast<float>(i);
    camera.XMaxBoundry = 100.0f * static_cast<float>(i + 1);
  }
  StartLevel(board);
  Frames(2);
  EXPECT_EQ(follow->ZoomOutOffsetMax(), 300.0f);
  EXPECT_EQ(follow->ZoomOutMapViewZoomOffset(), 600.0f);
  Seconds(3.5f);
  ASSERT_EQ(manager->GetStateIndex(), 1);
  EXPECT_EQ(follow->ZoomOutOffsetMax(), 350.0f);
  EXPECT_EQ(follow->ZoomOutMapViewZoomOffset(), 650.0f);
  // The rig keeps to the second stage's bounds: pushed far right it stops at 200.
  rig->GetTransform().SetPosition({1000.0f, 0.0f, 50.0f});
  // Called directly, so the clamp is checked without a frame in which other components could move
  // the rig.
  rig->CheckMoveBoundry();
  EXPECT_FLOAT_EQ(rig->GetTransform().Position().x, 200.0f);
}

TEST_F(StageFlow, ASecondAfterStartTheSnapshotIsRestoredAndTheWalletShown) {
  std::vector<int> restored;
  // The hooks are set before the board starts, because the loading step calls them one second in.
  builder.RestoreLevelSnapshot = [&](int startLevel) { restored.push_back(startLevel); };
  int settings = 0;
  builder.InitSettings = [&] { ++settings; };
  StartLevel(ThreeHouseBoard());
  Seconds(0.9f);
  EXPECT_TRUE(restored.empty());
  Seconds(0.3f);
  // Comparing the whole list checks the argument and also that the restore ran exactly once.
  EXPECT_EQ(restored, std::vector<int>{1}) << "with no level manager the level counts as the first";
  EXPECT_EQ(settings, 1);
}

TEST_F(StageFlow, TheBuildingsAreNamedByTheirRoleColourAndCount) {
  LevelBoard board;
  board.Buildings = {testing::Street("Street", 2, 10), testing::GroceryStore("Grocery", 8, 4),
                     testing::House("H1", 3, 3), testing::House("H2", 10, 10)};
  // Index 3 is H2; its colour goes into the name.
  board.Buildings[3].SpawnerColor = SpawnerColors::RED;
  board.MyStates = {testing::Stage("One", {0, 1, 2, 3}, 30.0f)};
  StartLevel(board);
  Frames(1);
  // The number is the count before the building is added. Street, H1 and H2 share the house
  // counter and get 0, 1 and 2, while the store takes 0 from a counter of its own. Building still
  // looks them up by authored name.
  EXPECT_EQ(Building("Street").Name(), "House-GRAY-0");
  EXPECT_EQ(Building("Grocery").Name(), "GROCERYStore-0");
  EXPECT_EQ(Building("H1").Name(), "House-YELLOW-1");
  EXPECT_EQ(Building("H2").Name(), "House-RED-2");
  EXPECT_EQ(Building("H2").GetComponent<SpawnerPlacement>()->TargetName, "House-RED-2");
  EXPECT_EQ(GlobalVariables::HouseCount, 3);
  EXPECT_EQ(GlobalVariables::StoreCount, 1);
}

class LevelCreation : public StageTest {
 protected:
  // Runs after the constructor and before the test body, so the choice is stored before any board
  // is built.
  void SetUp() override { prefs.SetInt(LevelStateManager::kHomeCreateKey, 1); }
  // The key is released for a frame after each press, so that the next call counts as a new press.
  void PressN() {
    scene.System<engine::Input>().PushKeyDown(engine::Key::N);
    Frames(1);
    scene.System<engine::Input>().PushKeyUp(engine::Key::N);
    Frames(1);
  }
};

TEST_F(LevelCreation, StagesWaitForTheKeyNAndComeRoundAgainAfterTheLast) {
  builder.Prefs = &prefs;
  LevelBoard board;
  board.Buildings = {testing::House("H1", 3, 3)};
  board.MyStates = {testing::Stage("One", {0}, 1.0f), testing::Stage("Two", {}, 1.0f),
                    testing::Stage("Three", {}, 1.0f)};
  StartLevel(board);
  // Long enough for all three one-second stages to end if their timers still applied.
  Seconds(5.0f);
  ASSERT_TRUE(manager->IsLevelCreateMode);
  EXPECT_EQ(manager->GetStateIndex(), 0) << "stages never end on their own";
  PressN();
  EXPECT_EQ(manager->GetStateIndex(), 1);
  // Two more presses go from stage 1 to 2 and then wrap to 0.
  PressN();
  PressN();
  EXPECT_EQ(manager->GetStateIndex(), 0);
}

TEST_F(LevelCreation, APlacedBuildingJoinsTheCurrentStageAndADestroyedOneLeavesEveryStage) {
  builder.Prefs = &prefs;
  StartLevel(ThreeHouseBoard());
  Frames(2);
  engine::GameObject& placed = scene.CreateObject("Placed", manager->BuildingParent());
  manager->AddToCurrentStage(placed);
  // The second call must leave the list as it is: a building is listed once per stage.
  manager->AddToCurrentStage(placed);
  // A reference to the stage's own list, not a copy, so the removal after Destroy shows up in it.
  std::vector<engine::Ref<engine::GameObject>>& list = StageAt(0).StateObjectList;
  EXPECT_EQ(std::count(list.begin(), list.end(), engine::Ref<engine::GameObject>(&placed)), 1);
  scene.Destroy(placed);
  Frames(1);
  // What remains is H1, the house the stage was authored with.
  EXPECT_EQ(list.size(), 1u);
}

TEST_F(StageFlow, OutsideTheCreationModePlacedBuildingsJoinNoStage) {
  StartLevel(ThreeHouseBoard());
  Frames(2);
  engine::GameObject& placed = scene.CreateObject("Placed", manager->BuildingParent());
  manager->AddToCurrentStage(placed);
  // Neither the stored choice nor the builder's Prefs is set here, so the call leaves the list
  // with H1 alone.
  EXPECT_EQ(StageAt(0).StateObjectList.size(), 1u);
}

// ---- the tutorial level ----

class ScriptedTutorial : public engine::Component, public StageTutorial {
 public:
  bool CanAddHouse() const override { return canAddHouse; }
  Step CurrentStep() const override { return step; }
  // This and the two routines only note that they were called, in order, so a test can compare the
  // whole sequence.
  void SetGroceryUpdate() override { calls.push_back("grocery update"); }
  int CreatedHouseCount() const override { return created; }
  void AddCreatedHouse() override { ++created; }
  void StartGroceryUpgradeRoutine() override { calls.push_back("upgrade routine"); }
  void StartDrawHouseToRoadRoutine() override { calls.push_back("draw routine"); }

  // These defaults hold nothing back, so each test changes just the value it is about.
  bool canAddHouse = true;
  Step step = Step::OTHER;
  int created = 0;
  std::vector<std::string> calls;
};

class TutorialStages : public StageTest {
 protected:
  void SetUp() override {
    // The level manager of the tutorial level; its catalogue is empty, so it starts
    // no board of its own.
    engine::GameObject& object = scene.CreateObject("LevelManager");
    // Kept inactive until IsTutorial is set, so the flag is in place when the object is switched
    // on.
    object.SetActive(false);
    object.AddComponent<LevelManager>(std::vector<LevelPatternData>{}).IsTutorial = true;
    object.SetActive(true);
    LevelManager::Instance->IsTutorial = true;
    tutorial = &scene.CreateObject("Tutorial").AddComponent<ScriptedTutorial>();
  }
  ScriptedTutorial* tutorial = nullptr;
};

TEST_F(TutorialStages, NothingRunsOrCountsWhileTheTutorialHoldsHousesBack) {
  tutorial->canAddHouse = false;
  StartLevel(ThreeHouseBoard(2.0f));
  Seconds(4.0f);
  EXPECT_EQ(manager->GetStateIndex(), 0);
  // -1 is the count before any stage has been entered. Once houses are allowed, entering stage one
  // gives 0 and entering stage two gives 1.
  EXPECT_EQ(counter->CurrentHouseCount, -1);
  tutorial->canAddHouse = true;
  Seconds(2.5f);
  EXPECT_EQ(manager->GetStateIndex(), 1);
  EXPECT_EQ(counter->CurrentHouseCount, 1);
}

TEST_F(TutorialStages, TheDrawingStepsHoldTheTimeAndNudgeTheTutorialOn) {
  tutorial->step = StageTutorial::Step::DRAW_STORE_TO_HOUSE;
  StartLevel(ThreeHouseBoard(20.0f));
  Frames(1);
  EXPECT_EQ(tutorial->calls, std::vector<std::string>{"draw routine"}) << "the first stage entered with no house yet";
  EXPECT_EQ(tutorial->created, 1);
  // Longer than the 20 s condition, so it is the tutorial step that keeps the stage from ending.
  Seconds(25.0f);
  EXPECT_EQ(manager->GetStateIndex(), 0) << "the store-to-house step waits for the player";

  tutorial->calls.clear();
  tutorial->step = StageTutorial::Step::DRAW_HOUSE_TO_STORE;
  Frames(1);
  EXPECT_EQ(manager->GetStateIndex(), 1);
  EXPECT_EQ(tutorial->calls, (std::vector<std::string>{"grocery update", "draw routine"}));
  // The number of houses created so far picks the routine when a stage is entered: 0 starts the
  // drawing, 2 starts the grocery upgrade, and 3 starts nothing and adds no house.
  tutorial->created = 2;
  tutorial->calls.clear();
  manager->ChangeState(false);
  EXPECT_EQ(tutorial->calls, std::vector<std::string>{"upgrade routine"});
  EXPECT_EQ(tutorial->created, 3);
  manager->ChangeState(false);
  EXPECT_EQ(tutorial->created, 3) << "past two houses the tutorial is left alone";
}

TEST_F(TutorialStages, TheTutorialCompletesOnlyAtItsLastStep) {
  day->TargetHouse = 1;
  StartLevel(ThreeHouseBoard(1.0f));
  Seconds(1.5f);
  // The target of one house is already reached here; only the tutorial step still holds the
  // completion back.
  ASSERT_EQ(counter->CurrentHouseCount, 1);
  EXPECT_FALSE(counter->CompletionStarted());
  tutorial->step = StageTutorial::Step::SELECT_CLOTHES;
  // One frame is enough although the count did not change, so reaching the target is tested again
  // after the count has risen.
  Frames(1);
  EXPECT_TRUE(counter->CompletionStarted());
}

}  // namespace
}  // namespace town
