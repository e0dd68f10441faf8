// A cell's per-frame step: only while the level is played, it asks junction control
// to grant passing, redraws its half-way state when a touch ends, and hands a deleted
// road to road removal once no vehicle stands on it.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "engine/input.h"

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

TEST_F(CellFrame, WhilePlayedEveryCellRunsItsJunctionOnceAFrameInBuildOrder) {
  play->playing = true;
  Frame();
  ASSERT_EQ(junctions->cells.size(), 9u);
  for (size_t k = 0; k < 9; ++k) EXPECT_EQ(junctions->cells[k], grid->AllList[k].Get());
  Frame();
  EXPECT_EQ(junctions->cells.size(), 18u);
}

TEST_F(CellFrame, ADeletedRoadWithNoVehicleOnItIsHandedToRoadRemoval) {
  play->playing = true;
  Cell(2, 0).RoadType = RoadTypeEnum::CLEANED;
  Cell(0, 2).RoadType = RoadTypeEnum::ACTIVE;
  Frame();
  ASSERT_EQ(removal->cells.size(), 1u);
  EXPECT_EQ(removal->cells[0], &Cell(2, 0));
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
