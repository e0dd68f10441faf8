// A cell's per-frame step: only while the level is played, it asks junction control
// to grant passing, redraws its half-way state when a touch ends, and hands a deleted
// road to road removal once no vehicle stands on it. A cell with none of that to do
// sleeps; every cell runs while a finger is on the screen and in the frame after.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/input.h"
#include "traffic/path_node.h"

namespace town::testing {
namespace {

class FakePlayState : public engine::Component, public PlayStateSource {
 public:
  bool IsPlaying() const override { return playing; }
  bool playing = false;
};

class RecordingJunctions : public engine::Component, public JunctionControl {
 public:
  void JunctionPassingControl(GridBase& cell) override { cells.push_back(&cell); }
  std::vector<GridBase*> cells;
};

class RecordingRemoval : public engine::Component, public RoadRemoval {
 public:
  void ResetRoad(GridBase& cell) override { cells.push_back(&cell); }
  std::vector<GridBase*> cells;
};

class CellFrame : public BoardTest {
 protected:
  void SetUp() override {
    engine::GameObject& services = scene.CreateObject("Services");
    play = &services.AddComponent<FakePlayState>();
    junctions = &services.AddComponent<RecordingJunctions>();
    removal = &services.AddComponent<RecordingRemoval>();
    auto& board = scene.System<BoardServices>();
    board.Offer(*play, *play);
    board.Offer(*junctions, *junctions);
    board.Offer(*removal, *removal);
    Build(3, 3);
    scene.Step(1.0f / 60);  // the cells start
    junctions->cells.clear();
  }
  void Frame() { scene.Step(1.0f / 60); }
  // The cells whose step ran in one frame, in the order they ran.
  std::vector<GridBase*> Ran() {
    junctions->cells.clear();
    Frame();
    return junctions->cells;
  }
  std::vector<GridBase*> AllCells() {
    std::vector<GridBase*> cells;
    for (const auto& ref : grid->AllList) cells.push_back(ref.Get());
    return cells;
  }
  // A vehicle queued at the cell, woken as junction control wakes the cell a vehicle
  // is about to queue at.
  void Queue(GridBase& cell) {
    cell.JunctionPools.push_back(JunctionPool{});
    cell.WakeUp();
  }

  FakePlayState* play = nullptr;
  RecordingJunctions* junctions = nullptr;
  RecordingRemoval* removal = nullptr;
};

TEST_F(CellFrame, NothingRunsWhileTheLevelIsNotPlayed) {
  Cell(1, 1).RoadType = RoadTypeEnum::CLEANED;
  Frame();
  EXPECT_TRUE(junctions->cells.empty());
  EXPECT_TRUE(removal->cells.empty());
}

TEST_F(CellFrame, WhileAFingerIsDownAndInTheFrameAfterEveryCellRunsOnceAFrameInBuildOrder) {
  play->playing = true;
  auto& input = scene.System<engine::Input>();
  EXPECT_TRUE(Ran().empty()) << "idle cells sleep";
  input.PushFingerDown(0, {10, 10});
  EXPECT_EQ(Ran(), AllCells());
  EXPECT_EQ(Ran(), AllCells()) << "held";
  input.PushFingerUp(0, {10, 10});
  EXPECT_EQ(Ran(), AllCells()) << "the touch ends";
  EXPECT_EQ(Ran(), AllCells()) << "the frame after";
  EXPECT_TRUE(Ran().empty());
}

TEST_F(CellFrame, WithoutATouchOnlyCellsWithQueuedVehiclesRunAndTheySleepOnceTheQueueIsEmpty) {
  play->playing = true;
  EXPECT_TRUE(Ran().empty());
  Queue(Cell(2, 1));
  Queue(Cell(0, 2));
  const std::vector<GridBase*> queued = {&Cell(0, 2), &Cell(2, 1)};  // build order
  EXPECT_EQ(Ran(), queued);
  EXPECT_EQ(Ran(), queued);
  Cell(0, 2).JunctionPools.clear();
  EXPECT_EQ(Ran(), queued) << "its last step finds the queue empty";
  EXPECT_EQ(Ran(), std::vector<GridBase*>{&Cell(2, 1)});
}

TEST_F(CellFrame, ADeletedRoadWithNoVehicleOnItIsHandedToRoadRemoval) {
  play->playing = true;
  Frame();  // the cells fall asleep
  // Roads are deleted under the player's finger.
  scene.System<engine::Input>().PushFingerDown(0, {10, 10});
  Cell(2, 0).RoadType = RoadTypeEnum::CLEANED;
  Cell(0, 2).RoadType = RoadTypeEnum::ACTIVE;
  Frame();
  ASSERT_EQ(removal->cells.size(), 1u);
  EXPECT_EQ(removal->cells[0], &Cell(2, 0));
}

// Road removal wakes the cell it marks (the removal scenarios drive the real one).
TEST_F(CellFrame, ARoadMarkedDeletedBetweenFramesWithoutATouchIsHandedOverInTheNextFrame) {
  play->playing = true;
  Frame();
  ASSERT_TRUE(Cell(1, 2).Asleep());
  Cell(1, 2).RoadType = RoadTypeEnum::CLEANED;
  Cell(1, 2).WakeUp();
  Frame();
  EXPECT_EQ(removal->cells, std::vector<GridBase*>{&Cell(1, 2)});
}

TEST_F(CellFrame, ADeletedRoadWithAVehicleOnItStaysAwakeUntilTheVehicleLeaves) {
  play->playing = true;
  auto& input = scene.System<engine::Input>();
  input.PushFingerDown(0, {10, 10});
  Cell(1, 1).RoadType = RoadTypeEnum::CLEANED;
  Cell(1, 1).GetPathNode()->CarsOnTheNode.emplace_back();
  input.PushFingerUp(0, {10, 10});
  for (int frame = 0; frame < 5; ++frame) Frame();
  EXPECT_TRUE(removal->cells.empty());
  EXPECT_EQ(Ran(), std::vector<GridBase*>{&Cell(1, 1)}) << "long after the touch";
  Cell(1, 1).GetPathNode()->CarsOnTheNode.clear();
  Frame();
  EXPECT_EQ(removal->cells, std::vector<GridBase*>{&Cell(1, 1)});
}

TEST_F(CellFrame, WhenATouchEndsThePreviewGoesAndAHalfWayCellGetsItsStub) {
  play->playing = true;
  GridDoubleRoad& cell = Entrance(1, 1, PointType::bottom);
  cell.HalfWayRoad->SetActive(true);
  auto& input = scene.System<engine::Input>();
  input.PushFingerDown(0, {10, 10});
  Frame();
  EXPECT_TRUE(cell.HalfWayRoad->ActiveSelf()) << "still held";
  input.PushFingerUp(0, {10, 10});
  Frame();
  EXPECT_FALSE(cell.HalfWayRoad->ActiveSelf());
  EXPECT_TRUE(cell.HalfWayRoadFix->ActiveSelf());
}

}  // namespace
}  // namespace town::testing
