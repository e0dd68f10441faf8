// The main street turns -90 at a time from 0 and finds its entrance from its offset;
// the offset must follow its entrance marker round, and setting it onto a road links
// the road towards the street without announcing it.
#include "board/main_street.h"
#include "tests/board/placement_fixture.h"

namespace town::testing {
namespace {

class MainStreetTest : public PlacementTest {
 protected:
  MainStreet& Street(int i, int j) {
    engine::GameObject& object = scene.Instantiate(*ShippedBuilding("main_street.json"),
                                                   Cell(i, j).GetTransform().Position(), engine::kIdentity);
    auto* street = object.GetComponent<MainStreet>();
    street->Placement()->PositionOnTheGrid = engine::Vec2(i, j);
    street->Placement()->HalfwayEnterPointType = PointType::left;  // the side at rotation 0
    return *street;
  }
};

TEST_F(MainStreetTest, OffsetAndSideFollowTheMarkerRound) {
  MainStreet& street = Street(7, 7);
  EXPECT_EQ(MarkerEntrance(street), SpotOf(street.EntranceCell()));
  for (int rotation : {-90, -180, -270, 0}) {
    SCOPED_TRACE(rotation);
    street.RotateStore();
    EXPECT_EQ(street._rotation, rotation);
    const Spot entrance = SpotOf(street.EntranceCell());
    EXPECT_EQ(MarkerEntrance(street), entrance);
    EXPECT_EQ(Step(entrance, street.Placement()->HalfwayEnterPointType), Spot(7, 7));
    EXPECT_TRUE(Cell(entrance.first, entrance.second).IsEditHalfWay);
  }
}

TEST_F(MainStreetTest, SetOntoARoadLinksItTowardsTheStreetQuietly) {
  MainStreet& street = Street(7, 7);
  street.RotateStore();  // -90: the entrance is above, at (8, 7), facing down to the street
  Draw({{8, 6}, {8, 7}, {8, 8}});
  const int events = drawing->roadCreatedEvents;
  street.ActivateStore();
  GridDoubleRoad& road = Cell(8, 7);
  EXPECT_EQ(road.OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD);
  EXPECT_EQ(road.GetPathNode()->NodeExitPoint, PointType::bottom);
  const std::vector<std::string> lanes = ActiveLanes(road.RoadSplines);
  for (const std::string& lane :
       TwoWay({{PointType::bottom, PointType::left}, {PointType::bottom, PointType::right}}))
    EXPECT_NE(std::find(lanes.begin(), lanes.end(), lane), lanes.end()) << lane;
  EXPECT_EQ(Cell(7, 7).OccupiedType, GridOccuiedTypes::OFFICE);
  EXPECT_EQ(drawing->roadCreatedEvents, events);
  EXPECT_TRUE(tools->calls == std::vector<std::string>{"reset"});
}

}  // namespace
}  // namespace town::testing
