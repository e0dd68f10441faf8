// The tool bar as the player meets it: taps on its buttons select tools, show the
// level's budgets and buy more, and the road drawing on the board follows the choice.
#include <gtest/gtest.h>

#include <string>

#include "board/double_way.h"
#include "economy/data_manager_wallet.h"
#include "economy/hud_widgets.h"
#include "economy/tool_bar_panel.h"
#include "economy/tool_road.h"
#include "economy/tools_manager.h"
#include "engine/ui_canvas.h"
#include "tests/economy/play_screen_fixture.h"

namespace town {
namespace {

class ToolBarTest : public PlayScreenFixture {
 protected:
  void StartLevel(int32_t money, int roads, int houses) {
    Build();
    prefs.SetInt("HomeCreate", 1);
    scene->CreateObject("DoubleWay").AddComponent<DoubleWay>();
    tools = &BuildToolBar(*screen.canvas, prefs);
    LevelData record;
    record.RoadCount = roads;
    record.HouseCount = houses;
    tools->SetLevelSettings(record);
    GlobalVariables::GameData->Player.Money = money;
    Frames(1);
  }

  engine::GameObject& Part(const std::string& path) const {
    engine::GameObject* object = scene->Find(path);
    if (!object) throw std::runtime_error("no " + path);
    return *object;
  }
  void TapOn(const std::string& name) { Tap(ui.FrameOf(Part(name)).Screen().Center()); }
  std::string CountOn(const std::string& tool) const {
    return Part(tool).GetTransform().Find("Count")->Owner().GetComponentInChildren<engine::Label>()->text;
  }

  ToolsManager* tools = nullptr;
};

TEST_F(ToolBarTest, TheBarShowsTheLevelsBudgetsAndATapSelectsTheTool) {
  StartLevel(1000, 12, 2);
  EXPECT_EQ(CountOn("ToolRoad"), "12");
  EXPECT_EQ(CountOn("SelectHouseButton"), "2");
  EXPECT_FALSE(Part("ToolRoad").GetTransform().Find("BuyExtra")->Owner().ActiveSelf());

  TapOn("ToolDelete");
  EXPECT_EQ(tools->CurrentInputActionType, DoubleWay::InputActionTypes::DELETE_ROAD);
  EXPECT_EQ(DoubleWay::Instance->CurrentInputActionType, DoubleWay::InputActionTypes::DELETE_ROAD);
  TapOn("ToolRoad");
  EXPECT_EQ(DoubleWay::Instance->CurrentInputActionType, DoubleWay::InputActionTypes::DRAW_ROAD);
}

TEST_F(ToolBarTest, AnEmptyRoadBudgetOffersAPackThatATapBuys) {
  StartLevel(1000, 0, 0);
  engine::GameObject& buy = Part("ToolRoad").GetTransform().Find("BuyExtra")->Owner();
  ASSERT_TRUE(buy.ActiveSelf());
  EXPECT_EQ(buy.GetComponentInChildren<engine::Label>()->text, "$300");
  Tap(ui.FrameOf(buy).Screen().Center());
  EXPECT_EQ(tools->RoadCount, 30);
  EXPECT_EQ(DataManager::GetMoney(), 700);
  EXPECT_EQ(CountOn("ToolRoad"), "30");
}

TEST_F(ToolBarTest, NoMovesLeftDimsTheToolWhileItShakesAndShowsTheNoticeForASecond) {
  StartLevel(1000, 0, 0);
  ToolRoad& road = *tools->RoadTool();
  road.NoMoveLeft();
  EXPECT_TRUE(road.NoMoveLeftText->ActiveSelf());
  EXPECT_TRUE(road.NoMoveFilter->ActiveSelf());

  RunSeconds(0.95f);  // the shake is over
  EXPECT_FALSE(road.NoMoveFilter->ActiveSelf());
  EXPECT_TRUE(road.NoMoveLeftText->ActiveSelf());
  EXPECT_TRUE(road.BuyExtraButton->ActiveSelf());
  RunSeconds(0.1f);
  EXPECT_FALSE(road.NoMoveLeftText->ActiveSelf());
}

}  // namespace
}  // namespace town
