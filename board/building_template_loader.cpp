#include "board/building_template_loader.h"

#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "board/house.h"
#include "board/json_fields.h"
#include "board/main_street.h"
#include "board/store.h"
#include "board/store_component_readers.h"
#include "board/template_reader.h"
#include "board/ui_component_readers.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "traffic/route_component_readers.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/vehicle_component_readers.h"

namespace town {
namespace {

using Json = nlohmann::json;
using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

constexpr std::uintmax_t kReadCap = 1024u * 1024u;
// The board's cell edge: markers sit over cell centres, a whole number of edges
// from the building's origin.
constexpr float kCellEdge = 20.0f;
constexpr float kCentreTolerance = 0.01f;
// Cells are found by distance under 1.5 units, so markers sit lower than that.
constexpr float kMarkerMaxHeight = 1.5f;
constexpr int kMaxFootprintEdge = 3;

// A part the building names, with where it was written and what it must carry.
struct PartRef {
  std::string path;
  std::string field;
  std::string component;  // empty: any object
};

struct BuildingFacts {
  int buildings = 0;
  // The trip role the building's spawn controller takes; the building entry may come
  // after the placement entry, so the placement's setup step reads it when it runs.
  std::shared_ptr<GridOccuiedTypes> spawnerType = std::make_shared<GridOccuiedTypes>(GridOccuiedTypes::NONE);
  int placements = 0;
  engine::Vec2 area{0.0f};
  std::vector<PartRef> parts;
  std::vector<PartRef> areaPoints;
  std::optional<PartRef> halfWayPoint;
  std::optional<PartRef> halfwayOffset;  // where an authored entrance offset was written
  engine::Vec2 offset{0.0f};
};

void Part(JsonFields& fields, std::string_view name, Need need, std::string component, std::string& out,
          BuildingFacts& facts) {
  fields.Text(name, out, need);
  if (!out.empty()) facts.parts.push_back({out, fields.PathOf(name), std::move(component)});
}

BuildingParts ReadParts(JsonFields& fields, BuildingFacts& facts) {
  BuildingParts parts;
  Part(fields, "popup", Need::Optional, "", parts.popup, facts);
  Part(fields, "setButton", Need::Optional, "Button", parts.setButton, facts);
  Part(fields, "rotateButton", Need::Optional, "Button", parts.rotateButton, facts);
  Part(fields, "moveButton", Need::Optional, "Button", parts.moveButton, facts);
  Part(fields, "deleteButton", Need::Optional, "Button", parts.deleteButton, facts);
  Part(fields, "body", Need::Required, "Visual", parts.body, facts);
  if (const Json* points = fields.Array("areaPoints", Need::Required))
    for (size_t i = 0; i < points->size(); ++i) {
      const std::string field = fields.PathOf("areaPoints") + "[" + std::to_string(i) + "]";
      const Json& point = (*points)[i];
      if (!point.is_string() || point.get<std::string>().empty()) {
        fields.Errors().push_back({fields.File(), field, "a non-empty string", ShownValue(&point)});
        continue;
      }
      parts.areaPoints.push_back(point.get<std::string>());
      facts.areaPoints.push_back({parts.areaPoints.back(), field, ""});
    }
  return parts;
}

Configure ReadHouse(JsonFields& fields, BuildingFacts& facts) {
  ++facts.buildings;
  *facts.spawnerType = GridOccuiedTypes::HOUSE;
  BuildingParts parts = ReadParts(fields, facts);
  std::string icon, houseType = "NONE";
  Part(fields, "icon", Need::Required, "", icon, facts);
  fields.Text("HouseType", houseType, Need::Optional);
  HouseTypes type = HouseTypes::NONE;
  if (houseType == "DEFAULT")
    type = HouseTypes::DEFAULT;
  else if (houseType == "TYPE2")
    type = HouseTypes::TYPE2;
  else if (houseType == "TYPE3")
    type = HouseTypes::TYPE3;
  else if (houseType != "NONE") {
    const Json shown(houseType);
    fields.Fail("HouseType", "one of \"NONE\", \"DEFAULT\", \"TYPE2\", \"TYPE3\"", &shown);
  }
  return [parts, icon, type](engine::GameObject& object) {
    auto& house = object.AddComponent<House>();
    house.SetParts(parts);
    house.SetIconPath(icon);
    house.HouseType = type;
  };
}

Configure ReadStore(JsonFields& fields, BuildingFacts& facts) {
  ++facts.buildings;
  *facts.spawnerType = GridOccuiedTypes::OFFICE;
  BuildingParts parts = ReadParts(fields, facts);
  std::string killPoint;
  Part(fields, "killPoint", Need::Required, "", killPoint, facts);
  return [parts, killPoint](engine::GameObject& object) {
    auto& store = object.AddComponent<Store>();
    store.SetParts(parts);
    store.SetKillPointPath(killPoint);
  };
}

Configure ReadMainStreet(JsonFields& fields, BuildingFacts& facts) {
  ++facts.buildings;
  *facts.spawnerType = GridOccuiedTypes::MAIN_STREET;
  BuildingParts parts = ReadParts(fields, facts);
  return [parts](engine::GameObject& object) { object.AddComponent<MainStreet>().SetParts(parts); };
}

std::optional<SpawnerColors> ColorFromName(const std::string& name) {
  for (int i = 0; i < kSpawnerColorCount; ++i)
    if (SpawnerColorName(static_cast<SpawnerColors>(i)) == name) return static_cast<SpawnerColors>(i);
  return std::nullopt;
}

// [a, b] of whole numbers from min to max, such as a footprint or an offset in cells.
bool ReadCellPair(JsonFields& fields, std::string_view name, Need need, int min, int max, engine::Vec2& out) {
  const Json* json = fields.Array(name, need);
  if (!json) return false;
  auto whole = [&](const Json& v) { return v.is_number_integer() && v.get<int>() >= min && v.get<int>() <= max; };
  if (json->size() == 2 && whole((*json)[0]) && whole((*json)[1])) {
    out = {(*json)[0].get<float>(), (*json)[1].get<float>()};
    return true;
  }
  fields.Fail(name, "[a, b]: whole numbers of cells from " + std::to_string(min) + " to " + std::to_string(max),
              json);
  return false;
}

Configure ReadSpawnerPlacement(JsonFields& fields, BuildingFacts& facts) {
  ++facts.placements;
  engine::Vec2 area(0.0f), offset(0.0f);
  ReadCellPair(fields, "OccupiedArea", Need::Required, 1, kMaxFootprintEdge, area);
  if (ReadCellPair(fields, "HalfwayOffset", Need::Optional, -kMaxFootprintEdge, kMaxFootprintEdge, offset)) {
    facts.halfwayOffset = PartRef{"", fields.PathOf("HalfwayOffset"), ""};
    facts.offset = offset;
  }
  facts.area = area;
  std::string halfWayPoint, colorName = "BLUE";
  fields.Text("HalfWayPoint", halfWayPoint, Need::Required);
  if (!halfWayPoint.empty()) facts.halfWayPoint = PartRef{halfWayPoint, fields.PathOf("HalfWayPoint"), ""};
  fields.Text("SpawnerColor", colorName, Need::Optional);
  const std::optional<SpawnerColors> color = ColorFromName(colorName);
  if (!color) {
    const Json shown(colorName);
    fields.Fail("SpawnerColor", "a colour name (BLUE, YELLOW, PURPLE, RED, GRAY, GREEN, ORANGE, PINK, BROWN)", &shown);
  }
  RouteSetup route = ReadRouteMembers(fields);
  return [area, offset, halfWayPoint, color = color.value_or(SpawnerColors::BLUE), route,
          spawnerType = facts.spawnerType](engine::GameObject& object) {
    // The placement record of a building is its spawn controller.
    auto& placement = object.AddComponent<SpawnPointController>();
    placement.OccupiedArea = area;
    placement.HalfwayOffset = offset;
    placement.SetHalfWayPointPath(halfWayPoint);
    placement.SpawnerColor = color;
    route(object, placement, *spawnerType);
  };
}

// Where a part stands in the building's own space, its ancestors' poses applied.
std::optional<engine::Vec3> LocalPositionOf(const engine::ObjectTemplate& root, const std::string& path) {
  const engine::ObjectTemplate* node = &root;
  engine::Vec3 position(0.0f);
  engine::Quat rotation = engine::kIdentity;
  engine::Vec3 scale(1.0f);
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = path.find('/', start);
    const std::string name = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const engine::ObjectTemplate* next = nullptr;
    for (const engine::ObjectTemplate& child : node->children)
      if (child.name == name) next = &child;
    if (!next) return std::nullopt;
    position += rotation * (scale * next->localPosition);
    rotation = rotation * next->localRotation;
    scale *= next->localScale;
    node = next;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return position;
}

// The cell (first index along z, second along x) a marker sits over, relative to the
// building's own cell; nothing when it is not over a cell centre near the ground.
std::optional<std::pair<int, int>> MarkerCell(const engine::Vec3& position) {
  const float i = position.z / kCellEdge, j = position.x / kCellEdge;
  if (std::abs(i - std::round(i)) > kCentreTolerance || std::abs(j - std::round(j)) > kCentreTolerance ||
      std::abs(position.y) >= kMarkerMaxHeight)
    return std::nullopt;
  return std::pair{static_cast<int>(std::round(i)), static_cast<int>(std::round(j))};
}

void CheckRules(const engine::ObjectTemplate& root, const std::vector<ObjectFacts>& objects,
                const BuildingFacts& facts, const std::string& file, std::vector<ContentError>& errors) {
  auto fail = [&](const std::string& field, std::string expected, std::string found) {
    errors.push_back({file, field, std::move(expected), std::move(found)});
  };
  auto factsAt = [&](const std::string& path) -> const ObjectFacts* {
    for (const ObjectFacts& object : objects)
      if (object.path == path) return &object;
    return nullptr;
  };
  const ObjectFacts& top = objects.front();
  if (facts.buildings != 1 || !(top.Find("House") || top.Find("Store") || top.Find("MainStreet")))
    fail("root.components", "one House, Store or MainStreet, on the root", std::to_string(facts.buildings));
  if (facts.placements != 1 || !top.Find("SpawnerPlacement"))
    fail("root.components", "one SpawnerPlacement, on the root", std::to_string(facts.placements));
  for (const PartRef& part : facts.parts) {
    const ObjectFacts* object = factsAt(part.path);
    if (!object)
      fail(part.field, "the path of an object below the root", "\"" + part.path + "\"");
    else if (!part.component.empty() && !object->Find(part.component))
      fail(part.field, "the path of an object carrying a " + part.component, "\"" + part.path + "\" without one");
  }
  const int cells = static_cast<int>(facts.area.x * facts.area.y);
  if (cells > 0 && static_cast<int>(facts.areaPoints.size()) != cells)
    fail("root.components", "one footprint marker per cell of OccupiedArea (" + std::to_string(cells) + ")",
         std::to_string(facts.areaPoints.size()));
  std::set<std::pair<int, int>> footprint;
  for (const PartRef& point : facts.areaPoints) {
    const std::optional<engine::Vec3> position = LocalPositionOf(root, point.path);
    const auto cell = position ? MarkerCell(*position) : std::nullopt;
    if (!position)
      fail(point.field, "the path of an object below the root", "\"" + point.path + "\"");
    else if (!cell)
      fail(point.field, "a marker over a cell centre (a multiple of 20 along x and z) below height 1.5",
           "\"" + point.path + "\" elsewhere");
    else if (!footprint.insert(*cell).second)
      fail(point.field, "a marker over a cell no other marker covers", "\"" + point.path + "\"");
  }
  if (!facts.halfWayPoint) return;
  const std::optional<engine::Vec3> position = LocalPositionOf(root, facts.halfWayPoint->path);
  const auto entrance = position ? MarkerCell(*position) : std::nullopt;
  bool beside = false;
  if (entrance)
    for (const auto& [i, j] : footprint)
      beside = beside || std::abs(i - entrance->first) + std::abs(j - entrance->second) == 1;
  if (!position)
    fail(facts.halfWayPoint->field, "the path of an object below the root", "\"" + facts.halfWayPoint->path + "\"");
  else if (!entrance || footprint.count(*entrance) || (!footprint.empty() && !beside))
    fail(facts.halfWayPoint->field,
         "an entrance marker over the centre of a cell beside the footprint (sharing an edge with it)",
         "\"" + facts.halfWayPoint->path + "\" elsewhere");
  else if (facts.halfwayOffset && !engine::NearlyEqual(engine::Vec2(entrance->first, entrance->second), facts.offset))
    fail(facts.halfwayOffset->field, "the offset of the cell under the entrance marker",
         "an offset to another cell");
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> ReadBuildingTemplate(const Json& document, const std::string& file,
                                                                   std::vector<ContentError>& errors) {
  const size_t errorsBefore = errors.size();
  JsonFields top(document, file, "", errors);
  const Json* rootJson = top.Object("root", Need::Required);
  top.RejectUnknownMembers();
  if (!rootJson) return nullptr;

  BuildingFacts facts;
  TemplateReader reader(file, errors);
  reader.Register("House", [&](JsonFields& fields) { return ReadHouse(fields, facts); });
  reader.Register("Store", [&](JsonFields& fields) { return ReadStore(fields, facts); });
  reader.Register("MainStreet", [&](JsonFields& fields) { return ReadMainStreet(fields, facts); });
  reader.Register("SpawnerPlacement", [&](JsonFields& fields) { return ReadSpawnerPlacement(fields, facts); });
  RegisterUiComponents(reader);
  RegisterRouteComponents(reader);
  RegisterVehicleComponents(reader);
  RegisterStoreComponents(reader);
  std::vector<ObjectFacts> objects;
  std::optional<engine::ObjectTemplate> root = reader.ReadTree(*rootJson, "root", objects);
  if (!root || errors.size() != errorsBefore) return nullptr;
  CheckRules(*root, objects, facts, file, errors);
  if (errors.size() != errorsBefore) return nullptr;
  return std::make_shared<const engine::ObjectTemplate>(std::move(*root));
}

std::shared_ptr<const engine::ObjectTemplate> LoadBuildingTemplate(const std::filesystem::path& file,
                                                                   std::vector<ContentError>& errors) {
  const std::optional<Json> document = ReadContentFile(file, kReadCap, "a readable template file", errors);
  return document ? ReadBuildingTemplate(*document, file.string(), errors) : nullptr;
}

}  // namespace town
