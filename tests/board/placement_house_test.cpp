// A house made, turned and set at each of the four placement rotations, with the
// shipped house template: the entrance marker, the footprint tables and the sides
// must agree for the house to face its own driveway.
#include "tests/board/placement_fixture.h"

namespace town::testing {
namespace {

using Action = StoreSpawner::InputActionTypes;

class HousePlacement : public PlacementTest, public ::testing::WithParamInterface<int> {};

TEST_P(HousePlacement, CreatedFacingItsEntranceAndSetOntoIt) {
  const int rotation = GetParam();
  GlobalVariables::StoreRotation = rotation;
  Release(7, 7, Action::ADD_HOUSE);
  House* house = Only<House>();
  ASSERT_NE(house, nullptr);
  SpawnerPlacement& placement = *house->Placement();
  GlobalVariables::SelectHouseFootprint(rotation);
  const engine::Vec2 offset = GlobalVariables::HouseDefaultHalfWayOffset;
  const Spot entrance{7 + static_cast<int>(offset.x), 7 + static_cast<int>(offset.y)};

  EXPECT_EQ(SpotOf(placement.PositionOnTheGrid), Spot(7, 7));
  EXPECT_TRUE(engine::NearlyEqual(house->GetTransform().Position(), Cell(7, 7).GetTransform().Position()));
  EXPECT_EQ(MarkedCells(*house), (std::set<Spot>{{7, 7}}));
  EXPECT_EQ(MarkerEntrance(*house), entrance);
  EXPECT_EQ(placement.HalfwayEnterPointType, GetHalfWayEnterPoint(rotation));
  EXPECT_EQ(Step(entrance, placement.HalfwayEnterPointType), Spot(7, 7)) << "the entrance side faces the house";
  EXPECT_TRUE(Cell(entrance.first, entrance.second).IsEditHalfWay);
  EXPECT_TRUE(house->SetToGridButton->interactable);

  house->ActivateStore();
  GridDoubleRoad& cell = Cell(entrance.first, entrance.second);
  EXPECT_EQ(Cell(7, 7).OccupiedType, GridOccuiedTypes::OFFICE);
  EXPECT_EQ(cell.OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(cell.EnterPoint, placement.HalfwayEnterPointType);
  EXPECT_FALSE(cell.IsEditHalfWay);
  EXPECT_EQ(cell.GetPathNode()->NodeExitPoint, placement.HalfwayEnterPointType);
  EXPECT_EQ(SpotOf(placement.HalfWayPositionOnTheGrid), entrance);
  EXPECT_TRUE(engine::NearlyEqual(placement.PositionOnTheGrid + placement.HalfwayOffset, placement.HalfWayPositionOnTheGrid));
  EXPECT_TRUE(house->IsUserCreateThis);
  EXPECT_EQ(tools->calls, (std::vector<std::string>{"house", "reset"}));
}

// An entrance on a road turns that road towards the house, whichever way it faces:
// the road gains the lanes to the side facing the house and stays a road.
TEST_P(HousePlacement, EntranceOnARoadLinksTheRoadTowardsTheHouse) {
  const int rotation = GetParam();
  GlobalVariables::SelectHouseFootprint(rotation);
  const engine::Vec2 offset = GlobalVariables::HouseDefaultHalfWayOffset;
  const Spot entrance{7 + static_cast<int>(offset.x), 7 + static_cast<int>(offset.y)};
  const PointType side = GetHalfWayEnterPoint(rotation);
  // A road across the entrance, square to the way the house faces.
  const bool alongRows = side == PointType::top || side == PointType::bottom;
  const Spot before = alongRows ? Spot{entrance.first, entrance.second - 1} : Spot{entrance.first - 1, entrance.second};
  const Spot after = alongRows ? Spot{entrance.first, entrance.second + 1} : Spot{entrance.first + 1, entrance.second};
  Draw({before, entrance, after});
  ASSERT_EQ(Cell(entrance.first, entrance.second).OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  const int eventsBefore = drawing->roadCreatedEvents;

  GlobalVariables::StoreRotation = rotation;
  Release(7, 7, Action::ADD_HOUSE);
  House* house = Only<House>();
  ASSERT_NE(house, nullptr);
  house->ActivateStore();

  GridDoubleRoad& road = Cell(entrance.first, entrance.second);
  EXPECT_EQ(road.OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  const std::vector<std::string> lanes = ActiveLanes(road.RoadSplines);
  const PointType beforeSide = alongRows ? PointType::left : PointType::bottom;
  const PointType afterSide = OppositeSide(beforeSide);
  for (const std::string& lane : TwoWay({{side, beforeSide}, {side, afterSide}, {beforeSide, afterSide}}))
    EXPECT_NE(std::find(lanes.begin(), lanes.end(), lane), lanes.end()) << lane;
  EXPECT_EQ(lanes.size(), 6u) << "a T towards the house, nothing else";
  EXPECT_EQ(Cell(7, 7).OccupiedType, GridOccuiedTypes::OFFICE);
  EXPECT_GT(drawing->roadCreatedEvents, eventsBefore);
}

// Turning goes -360, -270, -180, -90 and round; at each the entrance the tables give
// is the cell under the marker, and the side faces the house.
TEST_F(PlacementTest, HouseTurnsThroughTheFourRotations) {
  Release(7, 7, Action::ADD_HOUSE);
  House* house = Only<House>();
  ASSERT_NE(house, nullptr);
  const int expected[] = {-270, -180, -90, -360};
  for (int rotation : expected) {
    house->RotateStore(false);
    SCOPED_TRACE(rotation);
    const SpawnerPlacement& placement = *house->Placement();
    EXPECT_EQ(house->_rotation, rotation);
    EXPECT_EQ(GlobalVariables::StoreRotation, rotation);
    const Spot entrance = SpotOf(placement.PositionOnTheGrid + placement.HalfwayOffset);
    EXPECT_EQ(MarkerEntrance(*house), entrance);
    EXPECT_EQ(Step(entrance, placement.HalfwayEnterPointType), Spot(7, 7));
    EXPECT_TRUE(Cell(entrance.first, entrance.second).IsEditHalfWay);
    EXPECT_TRUE(house->SetToGridButton->interactable);
    EXPECT_EQ(MarkedCells(*house), (std::set<Spot>{{7, 7}}));
  }
}

INSTANTIATE_TEST_SUITE_P(Rotations, HousePlacement, ::testing::Values(-360, -270, -180, -90));

// Two buildings never share an entrance: a house whose entrance cell already serves
// another building cannot be set there, from the drag to the set button.
TEST_F(PlacementTest, EntranceOfAnotherBuildingCannotBeTaken) {
  GlobalVariables::StoreRotation = -360;  // the entrance is one row down: (6, 7)
  GridDoubleRoad& taken = Entrance(6, 7, PointType::left);
  taken.GetPathNode()->NodeExitPoint = PointType::left;
  Release(7, 7, Action::ADD_HOUSE);
  EXPECT_FALSE(taken.GetPathNode()->AvailableForSpawn) << "the drag shows the entrance red";
  House* house = Only<House>();
  ASSERT_NE(house, nullptr);
  EXPECT_FALSE(house->SetToGridButton->interactable);
  EXPECT_FALSE(taken.IsEditHalfWay) << "the other building's driveway is left alone";
  house->ActivateStore();
  EXPECT_EQ(Cell(7, 7).OccupiedType, GridOccuiedTypes::NONE);
  EXPECT_EQ(taken.EnterPoint, PointType::left);
  // Turned to a free entrance the house may be set again.
  house->RotateStore(false);
  EXPECT_TRUE(house->SetToGridButton->interactable);
}

TEST_F(PlacementTest, PlayerHousesAreNamedFromTheHouseCount) {
  GlobalVariables::HouseCount = 2;  // two authored houses, no main street
  Release(3, 3, Action::ADD_HOUSE);
  Release(9, 9, Action::ADD_HOUSE);
  std::vector<std::string> names;
  for (const House* house : scene.FindAll<House>(true)) names.push_back(house->Placement()->TargetName);
  EXPECT_EQ(names, (std::vector<std::string>{"House-BLUE-3", "House-BLUE-5"}));
  EXPECT_EQ(GlobalVariables::HouseCount, 6);
  EXPECT_EQ(scene.FindAll<House>(true).back()->Placement()->SpawnerColor, SpawnerColors::ORANGE);  // 6 mod 9
}

TEST_F(PlacementTest, PlacementNeedsTheWholeFootprintOnTheBoardAndTheToolsReady) {
  Release(0, 0, Action::ADD_HOUSE);  // the entrance would be row -1
  EXPECT_TRUE(scene.FindAll<House>(true).empty());
  tools->waiting = true;
  Release(7, 7, Action::ADD_HOUSE);
  EXPECT_TRUE(scene.FindAll<House>(true).empty());
}

TEST_F(PlacementTest, DeletedAndMovedHousesLeaveTheBoard) {
  Release(7, 7, Action::ADD_HOUSE);
  Only<House>()->DestoryStore();
  scene.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.FindAll<House>(true).empty());
  EXPECT_FALSE(Cell(6, 7).IsEditHalfWay);
  EXPECT_EQ(tools->calls, (std::vector<std::string>{"reset"}));

  GlobalVariables::StoreRotation = -180;
  Release(7, 7, Action::ADD_HOUSE);
  Only<House>()->MoveStore();
  scene.Step(1.0f / 60.0f);
  EXPECT_TRUE(scene.FindAll<House>(true).empty());
  EXPECT_TRUE(engine::NearlyEqual(GlobalVariables::HouseDefaultHalfWayOffset, engine::Vec2(1, 0)));
  EXPECT_EQ(Cell(8, 7).OccupiedType, GridOccuiedTypes::NONE);
}

TEST_F(PlacementTest, RequestIconShowsAfterTheThresholdOfFailedRequests) {
  Release(7, 7, Action::ADD_HOUSE);
  House* house = Only<House>();
  house->IconType = House::IconTypes::NONE;
  house->RequestGroceryMaxCount = 10;
  for (int call = 1; call <= 10; ++call) house->SetIcon(House::IconTypes::NO_GROCERY);
  EXPECT_EQ(house->IconType, House::IconTypes::NONE);
  EXPECT_FALSE(house->HouseIcon->ActiveSelf());
  house->SetIcon(House::IconTypes::NO_GROCERY);
  EXPECT_EQ(house->IconType, House::IconTypes::NO_GROCERY);
  EXPECT_TRUE(house->HouseIcon->ActiveSelf());
  EXPECT_EQ(house->HouseIcon->GetTransform().Child(0)->Owner().GetComponent<engine::Image>()->sprite,
            house->NoGrocerySprite);
  house->ResetIcon(House::IconTypes::NO_CLOTHES);  // not the one shown
  EXPECT_EQ(house->IconType, House::IconTypes::NO_GROCERY);
  house->ResetIcon(House::IconTypes::NO_GROCERY);
  EXPECT_EQ(house->IconType, House::IconTypes::NONE);
  EXPECT_EQ(house->GroceryRequestCount, 0);
  EXPECT_FALSE(house->HouseIcon->ActiveSelf());
}

}  // namespace
}  // namespace town::testing
