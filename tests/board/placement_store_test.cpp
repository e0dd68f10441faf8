// Both store footprints made, turned and set at each of the four rotations with the
// shipped templates: the cells under the footprint markers must be the cells the
// placement check and the rotation tables name.
#include "economy/analytics_sink.h"
#include "tests/board/placement_fixture.h"

namespace town::testing {
namespace {

using Action = StoreSpawner::InputActionTypes;

class Store3x2Placement : public PlacementTest, public ::testing::WithParamInterface<int> {};

TEST_P(Store3x2Placement, CreatedOverTheCellsThePlacementCheckLit) {
  const int rotation = GetParam();
  GlobalVariables::StoreRotation = rotation;
  Release(5, 5, Action::ADD_STORE_3X2, StoreTypes::CLOTHES);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  const SpawnerPlacement& placement = *store->Placement();
  GlobalVariables::SelectStore3x2Footprint(rotation);
  const engine::Vec2 area = GlobalVariables::Store3x2OccupiedArea;
  const engine::Vec2 offset = GlobalVariables::Store3x2DefaultHalfWayOffset;
  const engine::Vec2 position = Store3x2CreationCell(rotation, {5, 5});

  EXPECT_EQ(SpotOf(placement.PositionOnTheGrid), SpotOf(position));
  EXPECT_TRUE(engine::NearlyEqual(store->GetTransform().Position(),
                                  Cell(static_cast<int>(position.x), static_cast<int>(position.y) + 1)
                                      .GetTransform()
                                      .Position()));
  EXPECT_EQ(MarkedCells(*store), Area({5, 5}, area));
  const Spot entrance{5 + static_cast<int>(offset.x), 5 + static_cast<int>(offset.y)};
  EXPECT_EQ(MarkerEntrance(*store), entrance);
  EXPECT_EQ(placement.HalfwayEnterPointType, GetHalfWayEnterPoint(rotation));
  EXPECT_TRUE(MarkedCells(*store).count(Step(entrance, placement.HalfwayEnterPointType)))
      << "the entrance side faces the store";
  EXPECT_EQ(store->StoreType, StoreTypes::CLOTHES);
  EXPECT_EQ(store->Rotation, rotation);
  EXPECT_TRUE(store->SetToGridButton->interactable);
}

// Turning about its own position from -360: at every rotation the footprint the
// tables give is the cells under the markers, and the entrance is p + offset.
TEST_F(PlacementTest, Store3x2TurnsThroughTheFourRotations) {
  Release(5, 5, Action::ADD_STORE_3X2);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  for (int rotation : {-270, -180, -90, -360}) {
    SCOPED_TRACE(rotation);
    store->RotateStore(false);
    const SpawnerPlacement& placement = *store->Placement();
    EXPECT_EQ(GlobalVariables::StoreRotation, rotation);
    const Footprint footprint = StoreFootprint(rotation, placement.PositionOnTheGrid, placement.OccupiedArea);
    EXPECT_EQ(MarkedCells(*store), Area(footprint.pivot, footprint.area));
    const Spot entrance = SpotOf(placement.PositionOnTheGrid + placement.HalfwayOffset);
    EXPECT_EQ(MarkerEntrance(*store), entrance);
    EXPECT_TRUE(MarkedCells(*store).count(Step(entrance, placement.HalfwayEnterPointType)));
    EXPECT_TRUE(store->SetToGridButton->interactable);
  }
}

TEST_P(Store3x2Placement, SetOccupiesItsCellsAndOpensItsEntrance) {
  const int rotation = GetParam();
  GlobalVariables::StoreRotation = rotation;
  GlobalVariables::StoreCount = 3;
  int storeEvents = 0;
  spawner->OnNewStoreCreated.Add([&storeEvents] { ++storeEvents; });
  Release(5, 5, Action::ADD_STORE_3X2, StoreTypes::GROCERY);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->Placement()->TargetName, "GROCERYStore-45");
  EXPECT_EQ(GlobalVariables::StoreCount, 5);
  const std::set<Spot> cells = MarkedCells(*store);
  const Spot entrance = MarkerEntrance(*store);
  store->ActivateStore();
  for (const Spot& cell : cells) EXPECT_EQ(Cell(cell.first, cell.second).OccupiedType, GridOccuiedTypes::OFFICE);
  GridDoubleRoad& door = Cell(entrance.first, entrance.second);
  EXPECT_EQ(door.OccupiedType, GridOccuiedTypes::HALF_WAY_ROAD);
  EXPECT_EQ(door.GetPathNode()->NodeExitPoint, GetHalfWayEnterPoint(rotation));
  EXPECT_TRUE(store->KillPoint->ActiveSelf());
  EXPECT_EQ(storeEvents, 1);
  EXPECT_EQ(tools->calls, (std::vector<std::string>{"reset", "store 0", "rebuild"}));
  const auto& events = scene.System<AnalyticsSink>().Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].name, "Store-Added");
}

INSTANTIATE_TEST_SUITE_P(Rotations, Store3x2Placement, ::testing::Values(-360, -270, -180, -90));

// A store over a taken cell is made, but cannot be set until it is turned free.
TEST_F(PlacementTest, StoreOverATakenCellCannotBeSet) {
  Cell(6, 6).OccupiedType = GridOccuiedTypes::OFFICE;
  Release(5, 5, Action::ADD_STORE_3X2);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->SetToGridButton->interactable);
  store->ActivateStore();
  EXPECT_EQ(Cell(5, 5).OccupiedType, GridOccuiedTypes::NONE);
  EXPECT_TRUE(tools->calls.empty());
}

// The 2x2 store is checked unturned, (2, 2) with its entrance at (1, 2); turned, its
// footprint follows the same tables as the 3x2 store's.
TEST_F(PlacementTest, Store2x2FootprintAtCreationAndWhenTurned) {
  spawner->StorePrefabList = {{ShippedBuilding("store2x2.json"), StoreTypes::GROCERY}};
  Release(5, 5, Action::ADD_STORE);
  Store* store = Only<Store>();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(MarkedCells(*store), Area({5, 5}, {2, 2}));
  EXPECT_EQ(MarkerEntrance(*store), Spot(6, 7));
  EXPECT_TRUE(engine::NearlyEqual(store->GetTransform().Position(), Cell(5, 6).GetTransform().Position()));
  for (int rotation : {-270, -180, -90, -360}) {
    SCOPED_TRACE(rotation);
    store->RotateStore(false);
    const SpawnerPlacement& placement = *store->Placement();
    const Footprint footprint = StoreFootprint(rotation, placement.PositionOnTheGrid, placement.OccupiedArea);
    EXPECT_EQ(MarkedCells(*store), Area(footprint.pivot, footprint.area));
  }
}

}  // namespace
}  // namespace town::testing
