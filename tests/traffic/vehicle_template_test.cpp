// The vehicle and label templates load and refuse broken files with a message, and
// the geometry the vehicles rely on holds: at the end of every lane the forward ray
// of a car meets the junction point where its next curve starts; each building's
// exit curve ends on its entrance cell's lane entry; and a car reaches the
// building's arrival collider only on a lane leading into the building.
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "board/building_template_loader.h"
#include "board/road_spline.h"
#include "board/store.h"
#include "economy/earn_money.h"
#include "tests/traffic/vehicle_fixture.h"

namespace town::testing {
namespace {

using Json = nlohmann::json;

// Where a car's forward ray runs when its root stands at `percent` of `curve`: from
// the model, raised, along the curve.
engine::Ray RayAt(const engine::Spline& curve, float percent) {
  const engine::Spline::Sample sample = curve.Evaluate(percent);
  const engine::Quat facing = engine::LookRotation(sample.direction);
  // The model's offset is given in the vehicle's own space, so it has to be turned by the facing
  // before it is added. The ray height is added afterwards, straight up in world space.
  const engine::Vec3 model = sample.position + facing * CarControllerNew::kRightCarPosition;
  return {model + engine::Vec3(0.0f, CarControllerNew::kRayHeight, 0.0f), sample.direction};
}

// The reach of every ray cast in these tests: a collider more than 6 units from the ray's start
// counts as not met.
constexpr float kResetRayLength = 6.0f;

// Collects everything along the ray and not just the nearest hit, so a collider standing in front
// cannot hide the one a test looks for.
std::vector<engine::RaycastHit> Cast(engine::Scene& scene, const engine::Ray& ray) {
  return scene.System<engine::PhysicsWorld>().RaycastAll(ray, kResetRayLength);
}

// One hit with the tag is enough, and an empty list gives false.
bool MeetsTag(const std::vector<engine::RaycastHit>& hits, std::string_view tag) {
  for (const engine::RaycastHit& hit : hits)
    if (hit.collider->Owner().Tag() == tag) return true;
  return false;
}

// The junction point of `type` in `cell` (tagged `tag`) is among the hits.
bool MeetsJunction(const std::vector<engine::RaycastHit>& hits, const GridBase& cell, PointType type,
                   std::string_view tag) {
  for (const engine::RaycastHit& hit : hits) {
    const engine::GameObject& object = hit.collider->Owner();
    const JunctionPoint* point = object.GetComponent<JunctionPoint>();
    // Type and tag alone are not enough, since neighbouring cells have junction points of the same
    // kinds. The owning cell is therefore compared by address.
    if (point && point->JunctionType == type && object.Tag() == tag && object.GetComponentInParent<GridBase>() == &cell)
      return true;
  }
  return false;
}

class VehicleGeometryTest : public VehicleTest {
 protected:
  VehicleGeometryTest() {
    Build(8, 8);
    Frames(1);
  }

  // Switches on every lane of the cell together, so that one test can go through them all. The
  // lanes are taken by non-const reference because activation works on the cell's own entries, not
  // on copies.
  void ActivateAll(GridBase& cell) {
    for (RoadSpline& lane : cell.RoadSplines) ActivateLane(lane, cell.GetTransform());
  }
};

TEST_F(VehicleGeometryTest, AtTheEndOfEveryLaneTheRayMeetsTheJunctionPointWhereTheNextCurveStarts) {
  // An inner cell of the 8 by 8 board, so the neighbour looked up below exists on each side.
  GridBase& cell = Cell(3, 3);
  ActivateAll(cell);
  int checked = 0;
  for (const RoadSpline& lane : cell.RoadSplines) {
    const engine::Spline* curve = lane.Spline.Get();
    ASSERT_NE(curve, nullptr) << LaneName(lane);
    const std::vector<engine::RaycastHit> hits = Cast(scene, RayAt(*curve, 1.0f));
    // A corner exit stays inside this cell, while a side exit crosses into the neighbour and
    // arrives at its opposite side. A lane leaving by the top is looked for at the bottom point of
    // the next cell.
    if (IsDiagonalSide(lane.ExitPoint)) {
      // A lane leaving by a corner leads into the corner road of that corner.
      EXPECT_TRUE(MeetsJunction(hits, cell, CornerOf(lane.ExitPoint), "junctionPointCorner")) << LaneName(lane);
    } else {
      const engine::Vec2 next = cell.GridRowColumn + SideOffset(lane.ExitPoint);
      GridBase& nextCell = Cell(static_cast<int>(next.x), static_cast<int>(next.y));
      EXPECT_TRUE(MeetsJunction(hits, nextCell, OppositeSide(lane.ExitPoint), "junctionPoint")) << LaneName(lane);
    }
    ++checked;
  }
  EXPECT_EQ(checked, static_cast<int>(cell.RoadSplines.size()));
}

struct BuildingCase {
  const char* file;
  PointType buildingSide;  // the entrance cell's side that faces the building
};

class VehicleBuildingGeometryTest : public VehicleGeometryTest, public ::testing::WithParamInterface<BuildingCase> {
 protected:
  // Failures are thrown because ASSERT macros cannot be used in a constructor. The entrance is
  // found from the building's HalfWayPoint part, as the cell whose centre is nearest to it, so no
  // cell index is written into the cases.
  VehicleBuildingGeometryTest() {
    std::vector<ContentError> errors;
    const auto tmpl = LoadBuildingTemplate(TemplatePath(GetParam().file), errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
    if (!tmpl) throw std::runtime_error("cannot load the building");
    building = &scene.Instantiate(*tmpl, CellCentre(3, 3), engine::kIdentity);
    // A store's arrival collider has to be active before rays can meet it. Without this step the
    // store cases could never see the Kill tag. Buildings without a Store component skip it.
    if (Store* store = building->GetComponent<Store>())
      if (engine::GameObject* arrival = store->KillPoint.Get()) arrival->SetActive(true);  // as when the store is set
    Frames(1);
    entrance = NearestCell(FindCellPart(building->GetTransform(), "HalfWayPoint")->GetTransform().Position());
  }

  // A plain scan over all cells. On equal distances the first one found stays, and the result is
  // null only when the scene has no cell.
  GridBase* NearestCell(const engine::Vec3& at) {
    GridBase* nearest = nullptr;
    for (GridBase* cell : scene.FindAll<GridBase>())
      if (!nearest || glm::length(cell->GetTransform().Position() - at) < glm::length(nearest->GetTransform().Position() - at))
        nearest = cell;
    return nearest;
  }

  engine::GameObject* building = nullptr;
  GridBase* entrance = nullptr;
};

TEST_P(VehicleBuildingGeometryTest, TheExitCurveEndsOnTheEntranceCellsLaneEntryFromTheBuildingSide) {
  CarSpawner* spawner = building->GetComponentInChildren<CarSpawner>(true);
  ASSERT_NE(spawner, nullptr);
  ASSERT_NE(spawner->spline.Get(), nullptr);
  // This must be fatal, because the next check reads the child at index 1.
  ASSERT_GE(spawner->GetTransform().ChildCount(), 2) << "the exit point is the spawner's second child";
  EXPECT_TRUE(engine::NearlyEqual(spawner->GetTransform().Child(1)->Position(), spawner->spline->Evaluate(0.0f).position))
      << "the exit point is where the curve starts";
  // At 1.0 the car stands at the end of the exit curve, where it has to find the junction point
  // that leads it onto its first lane.
  const std::vector<engine::RaycastHit> hits = Cast(scene, RayAt(*spawner->spline, 1.0f));
  EXPECT_TRUE(MeetsJunction(hits, *entrance, GetParam().buildingSide, "junctionPoint"));
  // The curve is sampled in steps of a twentieth, because the forward ray turns with the curve and
  // could meet the collider anywhere along it, not just at its ends.
  for (float percent = 0.0f; percent <= 1.0f; percent += 0.05f)
    EXPECT_FALSE(MeetsTag(Cast(scene, RayAt(*spawner->spline, percent)), "Kill"))
        << "a leaving car never meets its own arrival collider (at " << percent << ")";
}

// The comparison works both ways: a lane that leaves by the building's side must meet the
// collider, and any other lane must not. For house.json that means the lanes with a top exit and
// no others.
TEST_P(VehicleBuildingGeometryTest, OnlyALaneLeadingIntoTheBuildingMeetsItsArrivalCollider) {
  ActivateAll(*entrance);
  for (const RoadSpline& lane : entrance->RoadSplines) {
    bool meets = false;
    // One sample that meets the collider settles the lane, so the walk stops there. A lane that
    // should not meet it is walked in steps of a fiftieth.
    for (float percent = 0.0f; percent <= 1.0f && !meets; percent += 0.02f)
      meets = MeetsTag(Cast(scene, RayAt(*lane.Spline, percent)), "Kill");
    EXPECT_EQ(meets, lane.ExitPoint == GetParam().buildingSide) << GetParam().file << " " << LaneName(lane);
  }
}

INSTANTIATE_TEST_SUITE_P(Buildings, VehicleBuildingGeometryTest,
                         ::testing::Values(BuildingCase{"house.json", PointType::top},
                                           BuildingCase{"main_street.json", PointType::left},
                                           BuildingCase{"store2x2.json", PointType::left},
                                           BuildingCase{"store3x2.json", PointType::top}),
                         [](const auto& info) {
                           // googletest allows only letters, digits and underscores in these
                           // names, so the extension is cut off: store2x2.json becomes store2x2.
                           std::string name = info.param.file;
                           return name.substr(0, name.find('.'));
                         });

// ---- reading the templates ----

Json Document(const std::string& file) {
  // The raw JSON is read without the template reader, so that a case can damage it first. A file
  // that cannot be read makes the parser throw.
  std::ifstream in(TemplatePath(file));
  return Json::parse(in);
}

// Each case damages a shipped document in one place and names the path that the reader must report
// for it.
struct BrokenCase {
  const char* name;
  const char* file;
  std::function<void(Json&)> breakIt;
  const char* field;  // the field path the message names
};

// The reported path is where the reader notices the damage, which can differ from where it was
// done. LabelWithoutIcons erases child 1, so the former child 2 moves up and index 2 is the one
// found missing.
const BrokenCase kBroken[] = {
    {"NoController", "car.json", [](Json& d) { d["root"]["components"] = Json::array(); }, "root.components"},
    {"UnknownPart", "car.json", [](Json& d) { d["root"]["components"][0]["noRoadIcon"] = "Nowhere"; },
     "root.components[0].noRoadIcon"},
    {"MeshWithoutVisual", "truck.json", [](Json& d) { d["root"]["components"][0]["carMesh"] = "NoRoadIcon/.."; },
     "root.components[0].carMesh"},
    {"NoCarCollider", "car.json",
     [](Json& d) {
       // Retagging all parts of the model leaves none that counts as the car's collider. No single
       // component entry is at fault, so the expected path has no index.
       for (Json& child : d["root"]["children"][0]["children"]) child["tag"] = "Untagged";
     },
     "root.components.rightCar"},
    {"EmojiNotAString", "car.json", [](Json& d) { d["root"]["components"][0]["emojis"][0] = 3; },
     "root.components[0].emojis[0]"},
    {"LabelWithoutIcons", "earn_money.json", [](Json& d) { d["root"]["children"].erase(1); }, "root.children[2]"},
    {"LabelTextNotALabel", "earn_money.json", [](Json& d) { d["root"]["components"][0]["MoneyText"] = "MoneyIcon"; },
     "root.components[0].MoneyText"},
};

class VehicleTemplateReadTest : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(VehicleTemplateReadTest, ABrokenTemplateIsRefusedWithItsFieldNamed) {
  const BrokenCase& c = GetParam();
  // Parsed anew for each case, so the damage of one case does not reach the next.
  Json document = Document(c.file);
  c.breakIt(document);
  std::vector<ContentError> errors;
  // Labels and vehicles have separate readers with the same signature, and the file name decides
  // which one is under test.
  const bool label = std::string(c.file) == "earn_money.json";
  const auto tmpl = label ? ReadLabelTemplate(document, c.file, errors) : ReadVehicleTemplate(document, c.file, errors);
  EXPECT_EQ(tmpl, nullptr);
  ASSERT_FALSE(errors.empty());
  bool named = false;
  // It is enough that one message names the field, because one piece of damage may cause several
  // messages.
  for (const ContentError& error : errors) named = named || error.Message().find(c.field) != std::string::npos;
  EXPECT_TRUE(named) << errors.front().Message();
}

INSTANTIATE_TEST_SUITE_P(Broken, VehicleTemplateReadTest, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses a bare scene without board or pools. No frame is run either, so the parts checked here must
// already be resolved when Instantiate returns.
TEST(VehicleTemplateRead, TheShippedTemplatesLoadAndAVehicleResolvesItsParts) {
  engine::Scene scene;
  for (const char* file : {"car.json", "truck.json"}) {
    CarControllerNew* car = scene.Instantiate(ShippedVehicle(file)).GetComponent<CarControllerNew>();
    ASSERT_NE(car, nullptr) << file;
    EXPECT_TRUE(car->leftCar && car->rightCar && car->NoRoadIcon && car->carMesh && car->carMesh2) << file;
    EXPECT_EQ(car->emojis.size(), 2u) << file;
    EXPECT_NE(car->follower.Get(), nullptr) << file;
    EXPECT_TRUE(car->SamedsCode) << file;
  }
  engine::GameObject& label = scene.Instantiate(ShippedVehicle("earn_money.json"));
  label.SetActive(true);  // as the pool shows it
  const EarnMoney* widget = label.GetComponent<EarnMoney>();
  ASSERT_NE(widget, nullptr);
  EXPECT_NE(widget->MoneyText.Get(), nullptr);
  std::vector<ContentError> errors;
  // A missing file must end in a null result with a message, not in an exception.
  EXPECT_EQ(LoadVehicleTemplate(TemplatePath("no_such_vehicle.json"), errors), nullptr);
  EXPECT_FALSE(errors.empty()) << "a missing file is reported";
}

}  // namespace
}  // namespace town::testing
