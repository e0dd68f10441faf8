#include "board/cell_template_loader.h"

#include <map>
#include <set>
#include <utility>

#include "board/board_layers.h"
#include "board/grid_double_road.h"
#include "board/json_fields.h"
#include "board/junction_point.h"
#include "board/point_types.h"
#include "board/template_reader.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

using Json = nlohmann::json;
using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

// Far beyond any cell template; a bigger file is an accident.
constexpr std::uintmax_t kReadCap = 16u * 1024u * 1024u;
// The stub and the preview read a lane's control points 0, 1 and 2.
constexpr int kLanePoints = 3;
constexpr int kCornerLanePoints = 2;

struct Prefab {
  std::shared_ptr<const engine::ObjectTemplate> tmpl;
  std::vector<ObjectFacts> facts;
};
using Prefabs = std::map<std::string, Prefab, std::less<>>;

// A path the cell record or the node names, with where it was written.
struct PartRef {
  std::string path;
  std::string field;
  bool needsCurve = false;
};

// What the loader learns while reading the root, for the rules checked afterwards.
struct CellFacts {
  std::vector<RoadSpline> lanes;
  std::vector<PartRef> parts;
};

int SplinePointCount(const ObjectFacts* object) {
  const ComponentFacts* spline = object ? object->Find("Spline") : nullptr;
  if (!spline || !spline->json->contains("points")) return -1;
  return static_cast<int>((*spline->json)["points"].size());
}

const ObjectFacts* FactsAt(const std::vector<ObjectFacts>& facts, const std::string& path) {
  for (const ObjectFacts& object : facts)
    if (object.path == path) return &object;
  return nullptr;
}

// A lane template must hold its curve on its first child, with at least minPoints
// points; its root holds none, so the first curve found in a clone is that one.
bool CurveOnFirstChild(const Prefab& prefab, int minPoints) {
  const ObjectFacts& root = prefab.facts.front();
  return !root.Find("Spline") && SplinePointCount(FactsAt(prefab.facts, root.firstChild)) >= minPoints;
}

// One end of a lane: a side's name, or for a corner lane a corner's; none when the
// entry says anything else (which is reported).
void ReadLaneEnd(JsonFields& entry, const Json& json, const char* field, bool corner, PointType& out) {
  const size_t errorsBefore = entry.Errors().size();
  entry.Point(field, out, Need::Required);
  const bool unread = entry.Errors().size() != errorsBefore || !json.is_object();  // reported already
  if (unread || (corner ? IsCornerPoint(out) : IsSide(out))) return;
  entry.Fail(field,
             corner ? "a corner name (topRightCorner, topLeftCorner, bottomRightCorner, bottomLeftCorner)"
                    : "a side name (bottom, bottomRight, right, topRight, top, topLeft, left, bottomLeft)",
             &json[field]);
  out = PointType::none;
}

// "RoadSplines" or "CornerRoadSplines": entries { EnterPoint, ExitPoint, prefab }.
std::vector<RoadSpline> ReadLanes(JsonFields& fields, std::string_view name, bool corner, const Prefabs& prefabs) {
  std::vector<RoadSpline> lanes;
  const Json* list = fields.Array(name, Need::Required);
  if (!list) return lanes;
  const int minPoints = corner ? kCornerLanePoints : kLanePoints;
  std::set<std::pair<PointType, PointType>> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const Json& entryJson = (*list)[i];
    JsonFields entry(entryJson, fields.File(), fields.PathOf(name) + "[" + std::to_string(i) + "]", fields.Errors());
    RoadSpline lane;
    std::string prefabName;
    ReadLaneEnd(entry, entryJson, "EnterPoint", corner, lane.EnterPoint);
    ReadLaneEnd(entry, entryJson, "ExitPoint", corner, lane.ExitPoint);
    entry.Text("prefab", prefabName, Need::Required);
    entry.RejectUnknownMembers();
    if (lane.EnterPoint != PointType::none && lane.ExitPoint != PointType::none) {
      if (lane.EnterPoint == lane.ExitPoint)
        entry.Fail("ExitPoint", "a point other than the EnterPoint", &entryJson["ExitPoint"]);
      else if (!seen.insert({lane.EnterPoint, lane.ExitPoint}).second)
        entry.Fail("ExitPoint", "a pair of points no earlier entry has (one lane per direction)",
                   &entryJson["ExitPoint"]);
    }
    if (!prefabName.empty()) {
      const auto prefab = prefabs.find(prefabName);
      if (prefab == prefabs.end())
        entry.Fail("prefab", "the name of an entry of \"prefabs\"", &entryJson["prefab"]);
      else if (!CurveOnFirstChild(prefab->second, minPoints))
        entry.Fail("prefab",
                   "a prefab whose first child (and not its root) carries a Spline of at least " +
                       std::to_string(minPoints) + " points",
                   &entryJson["prefab"]);
      else
        lane.prefab = prefab->second.tmpl;
    }
    lanes.push_back(std::move(lane));
  }
  return lanes;
}

void ReadPart(JsonFields& fields, std::string_view name, bool needsCurve, std::string& out, CellFacts& facts) {
  fields.Text(name, out, Need::Required);
  if (!out.empty()) facts.parts.push_back({out, fields.PathOf(name), needsCurve});
}

Configure ReadGridDoubleRoad(JsonFields& fields, const Prefabs& prefabs, CellFacts& facts) {
  CellParts parts;
  ReadPart(fields, "HalfWayRoad", true, parts.halfWayRoad, facts);
  ReadPart(fields, "HalfWayRoadFix", true, parts.halfWayRoadFix, facts);
  if (const Json* guides = fields.Array("HalfWayGuides", Need::Required))
    for (size_t i = 0; i < guides->size(); ++i) {
      const std::string field = fields.PathOf("HalfWayGuides") + "[" + std::to_string(i) + "]";
      const Json& guide = (*guides)[i];
      if (!guide.is_string() || guide.get<std::string>().empty()) {
        fields.Errors().push_back({fields.File(), field, "a non-empty string", ShownValue(&guide)});
        continue;
      }
      parts.halfWayGuides.push_back(guide.get<std::string>());
      facts.parts.push_back({parts.halfWayGuides.back(), field, false});
    }
  std::vector<RoadSpline> lanes = ReadLanes(fields, "RoadSplines", false, prefabs);
  std::vector<RoadSpline> corners = ReadLanes(fields, "CornerRoadSplines", true, prefabs);
  facts.lanes = lanes;
  return [lanes = std::move(lanes), corners = std::move(corners), parts](engine::GameObject& object) {
    auto& cell = object.AddComponent<GridDoubleRoad>();
    cell.RoadSplines = lanes;
    cell.CornerRoadSplines = corners;
    cell.SetParts(parts);
  };
}

Configure ReadPathNode(JsonFields& fields, CellFacts& facts) {
  std::string available, notAvailable;
  ReadPart(fields, "AvailableForSpawnIndicator", false, available, facts);
  ReadPart(fields, "NotAvailableForSpawnIndicator", false, notAvailable, facts);
  return [available, notAvailable](engine::GameObject& object) {
    object.AddComponent<PathNode>().SetIndicatorPaths(available, notAvailable);
  };
}

Configure ReadJunctionPoint(JsonFields& fields) {
  PointType type = PointType::none;
  fields.Point("JunctionType", type, Need::Required);
  return [type](engine::GameObject& object) { object.AddComponent<JunctionPoint>(type); };
}

// ---- the rules checked once the file reads cleanly ----

class RuleCheck {
 public:
  RuleCheck(const std::string& file, const std::vector<ObjectFacts>& objects, std::vector<ContentError>& errors)
      : file_(file), objects_(objects), errors_(errors) {}

  void Fail(const std::string& field, std::string expected, std::string found) {
    errors_.push_back({file_, field, std::move(expected), std::move(found)});
  }

  void OnRootOnly(std::string_view type) {
    int count = 0;
    for (const ObjectFacts& object : objects_)
      for (const ComponentFacts& component : object.components)
        if (component.type == type) {
          ++count;
          if (!object.path.empty())
            Fail(component.field, "no " + std::string(type) + " here (the cell's own one is on the root)", "one");
        }
    if (count == 0) Fail("root.components", "a " + std::string(type) + " on the root", "none");
    if (count > 1) Fail("root.components", "one " + std::string(type), std::to_string(count));
  }

  void GridLineFirst() {
    const ObjectFacts* line = FactsAt(objects_, objects_.front().firstChild);
    if (objects_.front().firstChild.empty() || !line || !line->Find("Visual"))
      Fail("root.children[0]", "the grid line: a first child with a Visual", line ? "a child without one" : "nothing");
  }

  void PartsExist(const std::vector<PartRef>& parts) {
    for (const PartRef& part : parts) {
      const ObjectFacts* object = FactsAt(objects_, part.path);
      if (!object)
        Fail(part.field, "the path of an object below the root", "\"" + part.path + "\"");
      else if (part.needsCurve && !object->Find("Spline"))
        Fail(part.field, "the path of an object carrying a Spline", "\"" + part.path + "\" without one");
    }
  }

  void GridColliders() {
    bool anyGrid = false;
    for (const ObjectFacts& object : objects_) {
      const bool gridTag = object.tag == kGridTag || object.tag == kGridCornerTag;
      if (!gridTag || !HasCollider(object)) continue;
      anyGrid = anyGrid || object.tag == kGridTag;
      if (object.layer != kBoardLayer)
        Fail(object.field + ".layer", "the board layer " + std::to_string(kBoardLayer) + " for a touch collider",
             std::to_string(object.layer));
    }
    if (!anyGrid) Fail("root", "a collider on an object tagged \"Grid\" for touches", "none");
  }

  void JunctionPoints(const std::vector<RoadSpline>& lanes) {
    std::set<std::pair<std::string, PointType>> found;
    for (const ObjectFacts& object : objects_) {
      const ComponentFacts* point = object.Find("JunctionPoint");
      if (!point) continue;
      const PointType type = PointTypeFromName((*point->json)["JunctionType"].get<std::string>()).value();
      const bool corner = object.tag == kJunctionPointCornerTag;
      if (object.tag != kJunctionPointTag && !corner)
        Fail(object.field + ".tag", "\"junctionPoint\" or \"junctionPointCorner\" on a junction point",
             "\"" + object.tag + "\"");
      else if (corner ? !IsCornerPoint(type) : !IsSide(type))
        Fail(point->field + ".JunctionType",
             corner ? "a corner name on a \"junctionPointCorner\"" : "a side name on a \"junctionPoint\"",
             "\"" + std::string(PointTypeName(type)) + "\"");
      else if (!found.insert({object.tag, type}).second)
        Fail(point->field + ".JunctionType", "one junction point per tag and point",
             "a second \"" + std::string(PointTypeName(type)) + "\"");
      if (!HasCollider(object)) Fail(object.field + ".components", "a collider on the junction point", "none");
      if (object.layer != kJunctionLayer)
        Fail(object.field + ".layer", "the junction layer " + std::to_string(kJunctionLayer),
             std::to_string(object.layer));
    }
    std::set<PointType> entries, cornerExits;
    for (const RoadSpline& lane : lanes) {
      entries.insert(lane.EnterPoint);
      if (IsDiagonalSide(lane.ExitPoint)) cornerExits.insert(CornerOf(lane.ExitPoint));
    }
    for (PointType side : entries)
      if (!found.count({std::string(kJunctionPointTag), side}))
        Fail("root",
             "a \"junctionPoint\" with JunctionType \"" + std::string(PointTypeName(side)) +
                 "\" where the lanes entering by that side start",
             "none");
    for (PointType end : cornerExits)
      if (!found.count({std::string(kJunctionPointCornerTag), end}))
        Fail("root",
             "a \"junctionPointCorner\" with JunctionType \"" + std::string(PointTypeName(end)) +
                 "\" where the lanes leaving by that corner end",
             "none");
  }

 private:
  static bool HasCollider(const ObjectFacts& object) {
    return object.Find("BoxCollider") || object.Find("SphereCollider");
  }

  const std::string& file_;
  const std::vector<ObjectFacts>& objects_;
  std::vector<ContentError>& errors_;
};

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> ReadCellTemplate(const Json& document, const std::string& file,
                                                               std::vector<ContentError>& errors) {
  const size_t errorsBefore = errors.size();
  JsonFields top(document, file, "", errors);
  const Json* prefabsJson = top.Object("prefabs", Need::Required);
  const Json* rootJson = top.Object("root", Need::Required);
  top.RejectUnknownMembers();

  Prefabs prefabs;
  if (prefabsJson)
    for (const auto& [name, json] : prefabsJson->items()) {
      TemplateReader reader(file, errors);
      std::vector<ObjectFacts> facts;
      if (std::optional<engine::ObjectTemplate> prefab = reader.ReadTree(json, "prefabs." + name, facts))
        prefabs[name] = {std::make_shared<const engine::ObjectTemplate>(std::move(*prefab)), std::move(facts)};
    }
  if (!rootJson) return nullptr;

  CellFacts cell;
  TemplateReader reader(file, errors);
  reader.Register("GridDoubleRoad", [&](JsonFields& fields) { return ReadGridDoubleRoad(fields, prefabs, cell); });
  reader.Register("PathNode", [&](JsonFields& fields) { return ReadPathNode(fields, cell); });
  reader.Register("JunctionPoint", ReadJunctionPoint);
  std::vector<ObjectFacts> objects;
  std::optional<engine::ObjectTemplate> root = reader.ReadTree(*rootJson, "root", objects);
  if (!root || errors.size() != errorsBefore) return nullptr;

  RuleCheck rules(file, objects, errors);
  rules.OnRootOnly("GridDoubleRoad");
  rules.OnRootOnly("PathNode");
  rules.GridLineFirst();
  rules.PartsExist(cell.parts);
  rules.GridColliders();
  rules.JunctionPoints(cell.lanes);
  if (errors.size() != errorsBefore) return nullptr;
  return std::make_shared<const engine::ObjectTemplate>(std::move(*root));
}

std::shared_ptr<const engine::ObjectTemplate> LoadCellTemplate(const std::filesystem::path& file,
                                                               std::vector<ContentError>& errors) {
  const std::optional<Json> document = ReadContentFile(file, kReadCap, "a readable template file", errors);
  return document ? ReadCellTemplate(*document, file.string(), errors) : nullptr;
}

}  // namespace town
