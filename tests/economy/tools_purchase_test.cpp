// The construction tools: budgets taken from the level record when the level
// starts, packs and buildings bought with the wallet's money, and the prices.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "economy/data_manager_wallet.h"
#include "economy/ledger_store.h"
#include "economy/tool_delete.h"
#include "economy/tool_house.h"
#include "economy/tool_road.h"
#include "economy/tool_store.h"
#include "economy/tools_manager.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "persistence/game_data.h"
#include "services/remote_config_manager.h"

namespace town {
namespace {

// A placed store as the tools count them.
class PlacedStore : public engine::Component, public ILedgerStore {
 public:
  explicit PlacedStore(StoreTypes kind) : kind_(kind) {}
  int32_t GetStoreDailyProfit() const override { return 0; }
  int32_t GetStoreDailyExpence() const override { return 0; }
  StoreTypes GetStoreType() const override { return kind_; }
  void ShowDailyProfit() override {}

 private:
  StoreTypes kind_;
};

class ToolsTest : public testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  ToolsTest() {
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    // The store prices are preference values; these are their shipped defaults.
    GlobalVariables::RemoteConfig->GroceryBuyCost = 250;
    GlobalVariables::RemoteConfig->GroceryBuyCostMultipler = 4.0f;
    GlobalVariables::RemoteConfig->ClothesBuyCost = 1250;
    GlobalVariables::RemoteConfig->ClothesBuyCostMultipler = 2.0f;
    GlobalVariables::RemoteConfig->ElectronicBuyCost = 1500;
    GlobalVariables::RemoteConfig->ElectronicBuyCostMultipler = 2.0f;
    GlobalVariables::GameData = std::make_shared<GameData>();
    scene->CreateObject("DataManager").AddComponent<DataManager>();
    engine::GameObject& toolBar = scene->CreateObject("ToolsManager");
    tools = &toolBar.AddComponent<ToolsManager>(&prefs);
    road = &AddTool<ToolRoad>(toolBar, "ToolRoad", DoubleWay::InputActionTypes::DRAW_ROAD);
    deletion = &AddTool<ToolDelete>(toolBar, "ToolDelete", DoubleWay::InputActionTypes::DELETE_ROAD);
    house = &AddTool<ToolHouse>(toolBar, "ToolHouse", DoubleWay::InputActionTypes::ADD_HOUSE);
    grocery = &AddTool<ToolStore>(toolBar, "ToolGrocery", DoubleWay::InputActionTypes::ADD_STORE_3X2);
    grocery->StoreType = StoreTypes::GROCERY;
  }
  ~ToolsTest() override {
    scene.reset();
    GlobalVariables::Reset();
  }

  template <class Tool>
  Tool& AddTool(engine::GameObject& toolBar, const std::string& name, DoubleWay::InputActionTypes action) {
    engine::GameObject& object = scene->CreateObject(name, &toolBar.GetTransform());
    Tool& tool = object.AddComponent<Tool>();
    tool.ToolType = action;
    engine::GameObject& buy = scene->CreateObject(name + "Buy", &object.GetTransform());
    buy.AddComponent<engine::Button>();
    tool.BuyExtraButton = &buy;
    tool.WatchExtraButton = &scene->CreateObject(name + "Watch", &object.GetTransform());
    tool.buyText = &scene->CreateObject(name + "Price", &buy.GetTransform()).AddComponent<engine::Label>();
    tools->AllTools.emplace_back(&tool);
    return tool;
  }

  void StartLevel(const LevelData& record, int32_t money) {
    GlobalVariables::GameData->Player.Money = money;
    tools->SetLevelSettings(record);
    scene->Step(kFrame);
  }

  static int32_t Money() { return DataManager::GetMoney(); }
  static bool Interactable(const ToolBase& tool) {
    return tool.BuyExtraButton->GetComponent<engine::Button>()->interactable;
  }

  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  engine::Prefs prefs;
  ToolsManager* tools = nullptr;
  ToolRoad* road = nullptr;
  ToolDelete* deletion = nullptr;
  ToolHouse* house = nullptr;
  ToolStore* grocery = nullptr;
};

LevelData NoBudgets() {
  LevelData record;
  record.RoadCount = 0;
  return record;
}

struct BudgetCase {
  int road, deletions, houses, groceries, electronics, clothes;
};

class ToolsBudgetTest : public ToolsTest, public testing::WithParamInterface<BudgetCase> {};

TEST_P(ToolsBudgetTest, BudgetsAtLevelStartEqualTheLevelRecord) {
  const BudgetCase& c = GetParam();
  LevelData record;
  record.RoadCount = c.road;
  record.DeleteCount = c.deletions;
  record.HouseCount = c.houses;
  record.GroceriesCount = c.groceries;
  record.ElectronicsCount = c.electronics;
  record.ClothesCount = c.clothes;
  StartLevel(record, 1000);

  EXPECT_EQ(tools->RoadCount, c.road);
  EXPECT_EQ(tools->DeleteCount, c.deletions);
  EXPECT_EQ(tools->HouseDefaultCount, c.houses);
  EXPECT_EQ(tools->GroceriesCount, c.groceries);
  EXPECT_EQ(tools->ElectronicsCount, c.electronics);
  EXPECT_EQ(tools->ClothesCount, c.clothes);
  // The tool buttons show them, and the day ledger reads the same record.
  EXPECT_EQ(road->Count, c.road);
  EXPECT_EQ(deletion->Count, c.deletions);
  EXPECT_EQ(house->Count, c.houses);
  EXPECT_EQ(grocery->Count, c.groceries);
  EXPECT_EQ(tools->LevelSettings().RoadCount, c.road);
  EXPECT_EQ(scene->FindFirst<ILevelSettingsSource>(), tools);
}

INSTANTIATE_TEST_SUITE_P(Records, ToolsBudgetTest,
                         testing::Values(BudgetCase{1, 0, 0, 0, 0, 0}, BudgetCase{40, 5, 3, 2, 1, 1},
                                         BudgetCase{0, 0, 0, 0, 0, 0}, BudgetCase{250, 30, 12, 4, 6, 9}));

// Every purchase with a balance below its price leaves budgets, price steps and
// money as they were.
TEST_F(ToolsTest, BuyingWithTooLittleMoneyChangesNothing) {
  StartLevel(NoBudgets(), 50);
  for (ToolBase* tool : std::vector<ToolBase*>{road, deletion, house, grocery}) {
    SCOPED_TRACE(tool->Owner().Name());
    tool->BuyExtraClick();
    EXPECT_EQ(tools->RoadCount, 0);
    EXPECT_EQ(tools->RoadBuyCount, 0);
    EXPECT_EQ(tools->DeleteCount, 0);
    EXPECT_EQ(tools->HouseDefaultCount, 0);
    EXPECT_EQ(tools->GroceriesCount, 0);
    EXPECT_EQ(Money(), 50);
    EXPECT_FALSE(tools->IsWaitForAddStore);
    // The buy button is in sight but cannot be pressed.
    EXPECT_TRUE(tool->BuyExtraButton->ActiveSelf());
    EXPECT_FALSE(Interactable(*tool));
  }
  // Without a house's price the watch button offers it instead.
  EXPECT_TRUE(house->WatchExtraButton->ActiveSelf());
}

TEST_F(ToolsTest, ThreeRoadPacksCostThreeHundredThenEighteenHundredThenThirtyThreeHundred) {
  StartLevel(NoBudgets(), 10000);
  EXPECT_EQ(road->buyText->text, "$300");
  std::vector<int32_t> paid;
  for (int pack = 0; pack < 3; ++pack) {
    const int32_t before = Money();
    road->BuyExtraClick();
    paid.push_back(before - Money());
  }
  EXPECT_EQ(paid, (std::vector<int32_t>{300, 1800, 3300}));
  EXPECT_EQ(tools->RoadCount, 90);
  EXPECT_FALSE(road->BuyExtraButton->ActiveSelf());  // a budget left hides the button

  // Used up again, the button offers the fourth pack at its price.
  tools->RoadCount = 0;
  tools->RebuildTools();
  EXPECT_TRUE(road->BuyExtraButton->ActiveSelf());
  EXPECT_EQ(road->buyText->text, "$4800");
}

TEST_F(ToolsTest, DeletionPacksAlwaysCostFourHundred) {
  StartLevel(NoBudgets(), 10000);
  for (int pack = 0; pack < 3; ++pack) {
    const int32_t before = Money();
    tools->DeleteCount = 0;
    deletion->BuyExtraClick();
    EXPECT_EQ(before - Money(), 400);
    EXPECT_EQ(tools->DeleteCount, 30);
  }
  EXPECT_EQ(tools->CurrentInputActionType, DoubleWay::InputActionTypes::DELETE_ROAD);
}

TEST_F(ToolsTest, AHouseIsAddedOnlyWhenPaidFor) {
  StartLevel(NoBudgets(), 150);
  EXPECT_TRUE(Interactable(*house));
  house->BuyExtraClick();
  EXPECT_EQ(tools->HouseDefaultCount, 1);
  EXPECT_EQ(Money(), 50);
  EXPECT_TRUE(tools->IsWaitForAddStore);
  EXPECT_EQ(tools->CurrentInputActionType, DoubleWay::InputActionTypes::ADD_HOUSE);
}

TEST_F(ToolsTest, AStoreCostsMoreForEveryStoreOfItsKindOnTheBoard) {
  for (int i = 0; i < 2; ++i) scene->CreateObject("Grocery").AddComponent<PlacedStore>(StoreTypes::GROCERY);
  scene->CreateObject("Clothes").AddComponent<PlacedStore>(StoreTypes::CLOTHES);
  StartLevel(NoBudgets(), 3999);
  EXPECT_EQ(grocery->_StoreBuyCost, 4000);
  EXPECT_FALSE(Interactable(*grocery));
  grocery->BuyExtraClick();
  EXPECT_EQ(tools->GroceriesCount, 0);

  GlobalVariables::GameData->Player.Money = 4000;
  tools->RefreshAfterMoneyChange();
  EXPECT_TRUE(Interactable(*grocery));
  grocery->BuyExtraClick();
  EXPECT_EQ(tools->GroceriesCount, 1);
  EXPECT_EQ(Money(), 0);
}

TEST(ToolPrices, PricesFollowTheLevelFormulasAndHoldAtTheTopOfTheMoneyRange) {
  GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
  GlobalVariables::RemoteConfig->GroceryBuyCost = 250;
  GlobalVariables::RemoteConfig->GroceryBuyCostMultipler = 4.0f;
  GlobalVariables::RemoteConfig->ElectronicBuyCost = 1500;
  GlobalVariables::RemoteConfig->ElectronicBuyCostMultipler = 2.0f;
  constexpr int32_t kTop = std::numeric_limits<int32_t>::max();
  struct Case {
    StoreTypes kind;
    int onBoard;
    int32_t price;
  };
  for (const Case& c : {Case{StoreTypes::GROCERY, 0, 250}, Case{StoreTypes::GROCERY, 1, 1000},
                        Case{StoreTypes::GROCERY, 3, 16000}, Case{StoreTypes::ELECTRONIC, 1, 3000},
                        Case{StoreTypes::GROCERY, 40, kTop}, Case{StoreTypes::ELECTRONIC, 60, kTop}})
    EXPECT_EQ(ToolStore::StorePrice(c.kind, c.onBoard), c.price) << int(c.kind) << " with " << c.onBoard;
  EXPECT_EQ(ToolRoad::PackPrice(0), 300);
  EXPECT_EQ(ToolRoad::PackPrice(kTop), kTop);
  GlobalVariables::Reset();
}

}  // namespace
}  // namespace town
