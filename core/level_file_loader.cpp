#include "core/level_file_loader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "board/point_types.h"
#include "camera/camera_state_loader.h"
#include "core/level_data_loader.h"

namespace town {
namespace {

using Json = nlohmann::json;
using Need = ContentReader::Need;
using Cell = std::pair<int, int>;

// A level file is a few kilobytes; anything near this is not one.
constexpr std::uintmax_t kReadCap = 4u * 1024u * 1024u;
// Trip patterns longer than this are an authoring slip (a pasted block of text).
constexpr size_t kLongestPattern = 64;

std::string Shown(const Json* value) {
  if (!value) return "nothing";
  std::string text = value->dump(-1, ' ', false, Json::error_handler_t::replace);
  return text.size() > 60 ? text.substr(0, 60) + "..." : text;
}

std::string Join(const std::string& path, const std::string& name) { return path.empty() ? name : path + "." + name; }

std::string CellText(const Cell& cell) {
  return "(" + std::to_string(cell.first) + ", " + std::to_string(cell.second) + ")";
}

Cell ToCell(const engine::Vec2& v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }

// Reads one object: the numeric and true/false members through ContentReader, the
// text and list members here, and reports members that neither asked for.
class ObjectReader {
 public:
  ObjectReader(const Json& object, std::string file, std::string path, std::vector<ContentError>& errors)
      : object_(object), file_(std::move(file)), path_(std::move(path)), errors_(errors) {}

  // Members that ContentReader must not see (it would call them unknown).
  const Json* Take(const std::string& name, Need need) {
    taken_.insert(name);
    if (!object_.is_object()) return nullptr;
    const auto it = object_.find(name);
    if (it != object_.end()) return &*it;
    if (need == Need::Required) Fail(name, "this required field", nullptr);
    return nullptr;
  }

  bool Text(const std::string& name, std::string& out, Need need) {
    const Json* value = Take(name, need);
    if (!value) return false;
    if (!value->is_string() || value->get<std::string>().empty()) {
      Fail(name, "a non-empty text", value);
      return false;
    }
    out = value->get<std::string>();
    return true;
  }

  // The remaining members, for ContentReader.
  Json Rest() const {
    if (!object_.is_object()) return object_;
    Json rest = Json::object();
    for (const auto& [name, value] : object_.items())
      if (!taken_.count(name)) rest[name] = value;
    return rest;
  }

  void Fail(const std::string& name, std::string expected, const Json* found) {
    errors_.push_back({file_, Join(path_, name), std::move(expected), Shown(found)});
  }
  void FailValue(const std::string& name, std::string expected, std::string found) {
    errors_.push_back({file_, Join(path_, name), std::move(expected), std::move(found)});
  }
  const std::string& Path() const { return path_; }

 private:
  const Json& object_;
  std::string file_;
  std::string path_;
  std::vector<ContentError>& errors_;
  std::set<std::string> taken_;
};

std::optional<SpawnerColors> ColorFromName(std::string_view name) {
  for (int i = 0; i < kSpawnerColorCount; ++i)
    if (SpawnerColorName(static_cast<SpawnerColors>(i)) == name) return static_cast<SpawnerColors>(i);
  return std::nullopt;
}

bool IsWhole(const engine::Vec2& v) { return std::floor(v.x) == v.x && std::floor(v.y) == v.y; }

std::string VecText(const engine::Vec2& v) { return Json::array({v.x, v.y}).dump(); }

// ---- buildings ----

struct KindInfo {
  const char* name;
  BuildingKind kind;
};
constexpr KindInfo kKinds[] = {
    {"HOUSE", BuildingKind::HOUSE}, {"STORE", BuildingKind::STORE}, {"MAIN_STREET", BuildingKind::MAIN_STREET}};

bool TemplateFits(BuildingKind kind, const std::string& name) {
  switch (kind) {
    case BuildingKind::HOUSE:
      return name == kHouseTemplate;
    case BuildingKind::STORE:
      return name == kStore3x2Template;
    case BuildingKind::MAIN_STREET:
      return name == kMainStreetTemplate;
  }
  return false;
}

// How a template stands at each rotation, with Position the footprint's lowest cell:
// the footprint, the entrance offset and the side the entrance is entered from. They
// follow the templates' markers (content/README.md) turned as placement turns them:
// houses and stores in +90 steps from -360, the main street in -90 steps from 0.
// The 2x2 store is not on the list: its entrance at -360 lies beside the store on the
// right, yet placement enters it from the top, so no authored board can use it until
// the two agree.
struct Stance {
  const char* templateName;
  int rotation;
  engine::Vec2 area;
  engine::Vec2 offset;
  PointType side;
};
constexpr Stance kStances[] = {
    {kHouseTemplate, -360, {1, 1}, {-1, 0}, PointType::top},
    {kHouseTemplate, -270, {1, 1}, {0, -1}, PointType::right},
    {kHouseTemplate, -180, {1, 1}, {1, 0}, PointType::bottom},
    {kHouseTemplate, -90, {1, 1}, {0, 1}, PointType::left},
    {kStore3x2Template, -360, {2, 3}, {-1, 2}, PointType::top},
    {kStore3x2Template, -270, {3, 2}, {0, -1}, PointType::right},
    {kStore3x2Template, -180, {2, 3}, {2, 0}, PointType::bottom},
    {kStore3x2Template, -90, {3, 2}, {2, 2}, PointType::left},
    {kMainStreetTemplate, 0, {1, 1}, {0, 1}, PointType::left},
    {kMainStreetTemplate, -90, {1, 1}, {1, 0}, PointType::bottom},
    {kMainStreetTemplate, -180, {1, 1}, {0, -1}, PointType::right},
    {kMainStreetTemplate, -270, {1, 1}, {-1, 0}, PointType::top},
};

const Stance* FindStance(const std::string& templateName, int rotation) {
  for (const Stance& stance : kStances)
    if (templateName == stance.templateName && rotation == stance.rotation) return &stance;
  return nullptr;
}

std::string RotationsOf(const std::string& templateName) {
  std::string text;
  for (const Stance& stance : kStances)
    if (templateName == stance.templateName) text += (text.empty() ? "" : ", ") + std::to_string(stance.rotation);
  return text;
}

std::optional<LevelBuilding> ReadBuilding(const Json& object, const std::string& file, const std::string& path,
                                          std::vector<ContentError>& errors) {
  const size_t before = errors.size();
  if (!object.is_object()) {
    errors.push_back({file, path, "an object", Shown(&object)});
    return std::nullopt;
  }
  ObjectReader text(object, file, path, errors);
  LevelBuilding b;
  text.Text("Name", b.Name, Need::Required);
  std::string kindName, colorName, sideName, storeName;
  if (text.Text("Kind", kindName, Need::Required)) {
    const auto* found =
        std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindInfo& k) { return kindName == k.name; });
    if (found == std::end(kKinds))
      text.Fail("Kind", "HOUSE, STORE or MAIN_STREET", text.Take("Kind", Need::Optional));
    else
      b.Kind = found->kind;
  }
  text.Text("Template", b.Template, Need::Required);
  const bool isStore = b.Kind == BuildingKind::STORE;
  if (text.Text("StoreType", storeName, isStore ? Need::Required : Need::Optional)) {
    if (!isStore)
      text.Fail("StoreType", "no store kind on a building that is not a store", text.Take("StoreType", Need::Optional));
    else if (storeName == "GROCERY")
      b.StoreType = StoreTypes::GROCERY;
    else if (storeName == "ELECTRONIC")
      b.StoreType = StoreTypes::ELECTRONIC;
    else if (storeName == "CLOTHES")
      b.StoreType = StoreTypes::CLOTHES;
    else
      text.Fail("StoreType", "GROCERY, ELECTRONIC or CLOTHES", text.Take("StoreType", Need::Optional));
  }
  if (text.Text("Color", colorName, Need::Required)) {
    if (const auto color = ColorFromName(colorName))
      b.SpawnerColor = *color;
    else
      text.Fail("Color", "one of BLUE, YELLOW, PURPLE, RED, GRAY, GREEN, ORANGE, PINK, BROWN",
                text.Take("Color", Need::Optional));
  }
  if (text.Text("HalfwayEnterPointType", sideName, Need::Required)) {
    const auto side = PointTypeFromName(sideName);
    if (side && (*side == PointType::top || *side == PointType::right || *side == PointType::bottom ||
                 *side == PointType::left))
      b.HalfwayEnterPointType = *side;
    else
      text.Fail("HalfwayEnterPointType", "top, right, bottom or left",
                text.Take("HalfwayEnterPointType", Need::Optional));
  }
  const bool sendsTrips = b.Kind != BuildingKind::STORE;
  if (text.Text("TargetPattern", b.TargetPattern, sendsTrips ? Need::Required : Need::Optional)) {
    if (!sendsTrips)
      text.Fail("TargetPattern", "no trip pattern on a store", text.Take("TargetPattern", Need::Optional));
    else if (b.TargetPattern.size() > kLongestPattern || b.TargetPattern.find_first_not_of("GEC") != std::string::npos)
      text.Fail("TargetPattern", "up to 64 of the letters G, E and C", text.Take("TargetPattern", Need::Optional));
  }

  const Json rest = text.Rest();
  ContentReader numbers(rest, file, path, errors);
  numbers.Vector("Position", b.PositionOnTheGrid, Need::Required);
  numbers.Int("Rotation", b.Rotation, Need::Required);
  numbers.Vector("OccupiedArea", b.OccupiedArea, Need::Required);
  numbers.Vector("HalfwayOffset", b.HalfwayOffset, Need::Required);
  numbers.RejectUnknownMembers();
  if (errors.size() != before) return std::nullopt;

  // Value rules, once every field has read.
  if (!TemplateFits(b.Kind, b.Template))
    text.FailValue("Template", "the template of a " + kindName + " (House, Store3x2 or MainStreet)",
                   "\"" + b.Template + "\"");
  if (isStore && b.SpawnerColor != StoreColor(b.StoreType))
    text.FailValue("Color",
                   std::string(SpawnerColorName(StoreColor(b.StoreType))) + " for a " + storeName +
                       " store (vehicle caps are keyed by the store colours)",
                   "\"" + colorName + "\"");
  if (!IsWhole(b.PositionOnTheGrid)) text.FailValue("Position", "whole cell numbers", VecText(b.PositionOnTheGrid));
  if (TemplateFits(b.Kind, b.Template)) {
    if (const Stance* stance = FindStance(b.Template, b.Rotation)) {
      if (!engine::NearlyEqual(b.OccupiedArea, stance->area))
        text.FailValue("OccupiedArea", VecText(stance->area) + ", the " + b.Template + " footprint at this rotation",
                       VecText(b.OccupiedArea));
      if (!engine::NearlyEqual(b.HalfwayOffset, stance->offset))
        text.FailValue("HalfwayOffset", VecText(stance->offset) + ", the " + b.Template + " entrance at this rotation",
                       VecText(b.HalfwayOffset));
      if (b.HalfwayEnterPointType != stance->side)
        text.FailValue(
            "HalfwayEnterPointType",
            std::string(PointTypeName(stance->side)) + ", the side rotation " + std::to_string(b.Rotation) + " faces",
            "\"" + sideName + "\"");
    } else {
      text.FailValue("Rotation", "one of " + RotationsOf(b.Template) + " for the " + b.Template + " template",
                     std::to_string(b.Rotation));
    }
  }
  if (errors.size() != before) return std::nullopt;
  return b;
}

// ---- stages ----

std::optional<LevelStage> ReadStage(const Json& object, const std::string& file, const std::string& path,
                                    const std::map<std::string, int>& buildingIndex,
                                    const std::set<std::string>& refusedNames, std::vector<ContentError>& errors) {
  const size_t before = errors.size();
  if (!object.is_object()) {
    errors.push_back({file, path, "an object", Shown(&object)});
    return std::nullopt;
  }
  ObjectReader text(object, file, path, errors);
  LevelStage stage;
  text.Text("StateName", stage.StateName, Need::Required);
  if (const Json* list = text.Take("StateObjectList", Need::Required)) {
    if (!list->is_array()) {
      text.Fail("StateObjectList", "a list of building names", list);
    } else {
      for (size_t i = 0; i < list->size(); ++i) {
        const Json& item = (*list)[i];
        const std::string itemPath = "StateObjectList[" + std::to_string(i) + "]";
        const auto found = item.is_string() ? buildingIndex.find(item.get<std::string>()) : buildingIndex.end();
        // A building refused above is reported there already; the stage stays quiet.
        if (found == buildingIndex.end() && item.is_string() && refusedNames.count(item.get<std::string>())) continue;
        if (found == buildingIndex.end())
          text.Fail(itemPath, "the name of a building of this board", &item);
        else
          stage.StateObjectList.push_back(found->second);
      }
    }
  }
  if (const Json* camera = text.Take("CameraStateData", Need::Required))
    if (auto record = LoadCameraStateScriptable(*camera, file, Join(path, "CameraStateData"), errors))
      stage.CameraStateData = *record;

  const Json rest = text.Rest();
  ContentReader numbers(rest, file, path, errors);
  numbers.Bool("UseTimeCondition", stage.UseTimeCondition, Need::Required);
  numbers.Float("TimeCheckValue", stage.TimeCheckValue, Need::Required);
  numbers.Bool("UseTotalCarCountCondition", stage.UseTotalCarCountCondition, Need::Required);
  numbers.Int("TotalCarCountCheckValue", stage.TotalCarCountCheckValue, Need::Required, 0);
  numbers.Bool("UseGreenCarCondition", stage.UseGreenCarCondition, Need::Required);
  numbers.Int("GreenCarCountCheckValue", stage.GreenCarCountCheckValue, Need::Required, 0);
  numbers.Bool("UseRedCarCountCondition", stage.UseRedCarCountCondition, Need::Required);
  numbers.Int("RedCarCountCheckValue", stage.RedCarCountCheckValue, Need::Required, 0);
  numbers.RejectUnknownMembers();
  if (errors.size() == before && stage.TimeCheckValue < 0.0f)
    text.FailValue("TimeCheckValue", "a number of seconds of at least 0", Json(stage.TimeCheckValue).dump());
  if (errors.size() != before) return std::nullopt;
  return stage;
}

// ---- the board as a whole ----

class BoardRules {
 public:
  BoardRules(const LevelData& record, const std::string& file, std::vector<ContentError>& errors)
      : record_(record), file_(file), errors_(errors) {}

  bool OnBoard(const Cell& c) const {
    return c.first >= 0 && c.second >= 0 && c.first < record_.GridColumnCount && c.second < record_.GridRowCount;
  }
  void Fail(const std::string& path, std::string expected, std::string found) {
    errors_.push_back({file_, path, std::move(expected), std::move(found)});
  }
  std::string BoardText() const {
    return "a cell of the " + std::to_string(record_.GridColumnCount) + " by " + std::to_string(record_.GridRowCount) +
           " board (GridColumnCount by GridRowCount)";
  }

  void CheckRoad(const InitialRoad& road, std::set<Cell>& roadCells) {
    const std::string path = "levelPrefab.InitialRoad";
    if (!IsWhole(road.StartPoint) || !IsWhole(road.EndPoint) || road.StartPoint.x >= road.EndPoint.x) {
      Fail(path, "whole cells with StartPoint.x below EndPoint.x",
           VecText(road.StartPoint) + " to " + VecText(road.EndPoint));
      return;
    }
    const int row = static_cast<int>(road.EndPoint.y);
    for (int i = static_cast<int>(road.StartPoint.x); i < static_cast<int>(road.EndPoint.x); ++i)
      roadCells.insert({i, row});
    for (const Cell& c : roadCells)
      if (!OnBoard(c)) {
        Fail(path, "a board wide enough for the initial road: " + BoardText(), "road cell " + CellText(c));
        return;
      }
  }

  void CheckBuildings(const std::vector<LevelBuilding>& buildings, const std::set<Cell>& roadCells) {
    std::map<Cell, std::string> covered;    // footprint cell -> building
    std::map<Cell, std::string> entrances;  // entrance cell -> building
    for (size_t k = 0; k < buildings.size(); ++k) {
      const LevelBuilding& b = buildings[k];
      const std::string path = "levelPrefab.Buildings[" + std::to_string(k) + "]";
      const Cell pivot = ToCell(b.PositionOnTheGrid);
      for (int i = 0; i < static_cast<int>(b.OccupiedArea.x); ++i)
        for (int j = 0; j < static_cast<int>(b.OccupiedArea.y); ++j) {
          const Cell c{pivot.first + i, pivot.second + j};
          if (!OnBoard(c))
            Fail(path + ".Position", "a footprint inside the board: " + BoardText(), "cell " + CellText(c));
          else if (roadCells.count(c))
            Fail(path + ".Position", "a footprint off the initial road", "road cell " + CellText(c));
          else if (const auto other = covered.find(c); other != covered.end())
            Fail(path + ".Position", "a footprint no other building covers",
                 "cell " + CellText(c) + " of " + other->second);
          else
            covered[c] = b.Name;
        }
      const Cell entrance = ToCell(b.PositionOnTheGrid + b.HalfwayOffset);
      if (!OnBoard(entrance))
        Fail(path + ".HalfwayOffset", "an entrance on the board: " + BoardText(), "cell " + CellText(entrance));
      else if (const auto other = entrances.find(entrance); other != entrances.end())
        Fail(path + ".HalfwayOffset", "an entrance no other building uses",
             "cell " + CellText(entrance) + " of " + other->second);
      else
        entrances[entrance] = b.Name;
    }
    for (const auto& [cell, name] : entrances)
      if (const auto hit = covered.find(cell); hit != covered.end())
        Fail("levelPrefab.Buildings", "entrances that no footprint covers",
             "the entrance " + CellText(cell) + " of " + name + " under " + hit->second);
    covered_ = std::move(covered);
    entrances_ = std::move(entrances);
  }

  // Kinds the level has: a house asking for a kind the level lacks would wait forever,
  // and a kind the record says is present must be reachable on the board or by budget.
  void CheckStoreKinds(const std::vector<LevelBuilding>& buildings) {
    struct KindCheck {
      StoreTypes kind;
      char letter;
      const char* flag;
      bool present;
      int budget;
      const char* budgetName;
    };
    KindCheck kinds[] = {{StoreTypes::GROCERY, 'G', "LevelHasAnyGrocery", record_.LevelHasAnyGrocery,
                          record_.GroceriesCount, "GroceriesCount"},
                         {StoreTypes::ELECTRONIC, 'E', "LevelHasAnyElectronic", record_.LevelHasAnyElectronic,
                          record_.ElectronicsCount, "ElectronicsCount"},
                         {StoreTypes::CLOTHES, 'C', "LevelHasAnyClothes", record_.LevelHasAnyClothes,
                          record_.ClothesCount, "ClothesCount"}};
    for (const KindCheck& k : kinds) {
      const bool authored = std::any_of(buildings.begin(), buildings.end(), [&](const LevelBuilding& b) {
        return b.Kind == BuildingKind::STORE && b.StoreType == k.kind;
      });
      const std::string path = std::string("levelScriptable.") + k.flag;
      if (authored && !k.present) Fail(path, "true: the board has a store of this kind", "false");
      if (k.present && !authored && k.budget <= 0)
        Fail(path, std::string("false, or a store of this kind on the board or in ") + k.budgetName, "true");
      for (size_t i = 0; i < buildings.size(); ++i)
        if (!k.present && buildings[i].TargetPattern.find(k.letter) != std::string::npos)
          Fail("levelPrefab.Buildings[" + std::to_string(i) + "].TargetPattern",
               std::string("no '") + k.letter + "': " + k.flag + " is false", "\"" + buildings[i].TargetPattern + "\"");
    }
  }

  void CheckStages(const LevelBoard& board) {
    const auto& stages = board.MyStates;
    const size_t needed = static_cast<size_t>(record_.TargetHouse) + 1;
    if (stages.size() < needed)
      Fail("levelPrefab.MyStates", "at least TargetHouse + 1 = " + std::to_string(needed) + " stages",
           std::to_string(stages.size()) + " stages");
    const int mainStreets =
        static_cast<int>(std::count_if(board.Buildings.begin(), board.Buildings.end(),
                                       [](const LevelBuilding& b) { return b.Kind == BuildingKind::MAIN_STREET; }));
    if (mainStreets != 1) Fail("levelPrefab.Buildings", "exactly one MAIN_STREET", std::to_string(mainStreets));
    if (!stages.empty()) {
      const auto& first = stages.front().StateObjectList;
      if (first.empty() || board.Buildings[static_cast<size_t>(first.front())].Kind != BuildingKind::MAIN_STREET)
        Fail("levelPrefab.MyStates[0].StateObjectList[0]", "the main street, first object of the first stage",
             first.empty() ? "nothing" : "\"" + board.Buildings[static_cast<size_t>(first.front())].Name + "\"");
    }
    // Every building arrives with exactly one stage: one in no stage would stay hidden.
    std::vector<int> arrivals(board.Buildings.size(), 0);
    for (const LevelStage& stage : stages)
      for (int index : stage.StateObjectList) ++arrivals[static_cast<size_t>(index)];
    for (size_t i = 0; i < arrivals.size(); ++i)
      if (arrivals[i] != 1)
        Fail("levelPrefab.Buildings[" + std::to_string(i) + "]", "a building listed by exactly one stage",
             "\"" + board.Buildings[i].Name + "\" in " + std::to_string(arrivals[i]) + " stages");
  }

  void CheckTutorialCells(const std::set<Cell>& roadCells) {
    for (const TutorialStoreSpot& spot : TutorialStoreSpots()) {
      std::vector<Cell> cells;
      for (int i = 0; i < static_cast<int>(spot.area.x); ++i)
        for (int j = 0; j < static_cast<int>(spot.area.y); ++j)
          cells.push_back({static_cast<int>(spot.pivot.x) + i, static_cast<int>(spot.pivot.y) + j});
      const Cell entrance = ToCell(spot.pivot + spot.entranceOffset);
      for (const Cell& c : cells) {
        const std::string expected = "the tutorial's store cell " + CellText(c) + " on the board and free";
        if (!OnBoard(c))
          Fail("levelScriptable.GridColumnCount", expected + ": " + BoardText(), "off the board");
        else if (roadCells.count(c))
          Fail("levelPrefab.InitialRoad", expected, "on the initial road");
        else if (covered_.count(c))
          Fail("levelPrefab.Buildings", expected, "under " + covered_.at(c));
        else if (entrances_.count(c))
          Fail("levelPrefab.Buildings", expected, "the entrance of " + entrances_.at(c));
      }
      const std::string expected = "the tutorial's store entrance " + CellText(entrance) + " on the board and free";
      if (!OnBoard(entrance))
        Fail("levelScriptable.GridColumnCount", expected + ": " + BoardText(), "off the board");
      else if (covered_.count(entrance))
        Fail("levelPrefab.Buildings", expected, "under " + covered_.at(entrance));
    }
  }

 private:
  const LevelData& record_;
  const std::string& file_;
  std::vector<ContentError>& errors_;
  std::map<Cell, std::string> covered_;
  std::map<Cell, std::string> entrances_;
};

std::optional<InitialRoad> ReadRoad(const Json* object, const std::string& file, std::vector<ContentError>& errors) {
  InitialRoad road;
  if (!object) return road;
  const size_t before = errors.size();
  ContentReader reader(*object, file, "levelPrefab.InitialRoad", errors);
  reader.Vector("StartPoint", road.StartPoint, Need::Required);
  reader.Vector("EndPoint", road.EndPoint, Need::Required);
  reader.RejectUnknownMembers();
  if (errors.size() != before) return std::nullopt;
  return road;
}

}  // namespace

const std::vector<TutorialStoreSpot>& TutorialStoreSpots() {
  // 3x2 stores at the placement rotation -360: footprint (2, 3), entrance (-1, 2).
  static const std::vector<TutorialStoreSpot> spots{
      {{11, 18}, {2, 3}, {-1, 2}}, {{11, 15}, {2, 3}, {-1, 2}}, {{6, 15}, {2, 3}, {-1, 2}}};
  return spots;
}

std::optional<LevelPatternData> ReadLevelFile(const Json& document, const std::string& file,
                                              std::vector<ContentError>& errors) {
  const size_t before = errors.size();
  if (!document.is_object()) {
    errors.push_back({file, "(top level)", "an object", Shown(&document)});
    return std::nullopt;
  }
  ObjectReader top(document, file, "", errors);
  LevelPatternData entry;
  top.Text("levelName", entry.levelName, Need::Required);
  const Json* recordJson = top.Take("levelScriptable", Need::Required);
  const Json* boardJson = top.Take("levelPrefab", Need::Required);
  if (const Json rest = top.Rest(); rest.is_object())
    for (const auto& [name, value] : rest.items()) top.Fail(name, "no such field (a misspelt name?)", &value);

  std::optional<LevelData> record;
  if (recordJson) record = LoadLevelData(*recordJson, file, "levelScriptable", errors);

  auto board = std::make_shared<LevelBoard>();
  if (boardJson) {
    ObjectReader boardReader(*boardJson, file, "levelPrefab", errors);
    if (!boardJson->is_object()) errors.push_back({file, "levelPrefab", "an object", Shown(boardJson)});
    if (auto road = ReadRoad(boardReader.Take("InitialRoad", Need::Optional), file, errors)) board->Road = *road;
    std::map<std::string, int> buildingIndex;
    std::set<std::string> refusedNames;
    if (const Json* list = boardReader.Take("Buildings", Need::Required)) {
      if (!list->is_array())
        boardReader.Fail("Buildings", "a list of buildings", list);
      else
        for (size_t i = 0; i < list->size(); ++i) {
          const std::string path = "levelPrefab.Buildings[" + std::to_string(i) + "]";
          const Json& item = (*list)[i];
          auto building = ReadBuilding(item, file, path, errors);
          if (!building) {
            if (item.is_object() && item.contains("Name") && item["Name"].is_string())
              refusedNames.insert(item["Name"].get<std::string>());
            continue;
          }
          if (buildingIndex.count(building->Name))
            errors.push_back({file, path + ".Name", "a name no other building has", "\"" + building->Name + "\""});
          buildingIndex[building->Name] = static_cast<int>(board->Buildings.size());
          board->Buildings.push_back(std::move(*building));
        }
    }
    if (const Json* list = boardReader.Take("MyStates", Need::Required)) {
      if (!list->is_array())
        boardReader.Fail("MyStates", "a list of stages", list);
      else
        for (size_t i = 0; i < list->size(); ++i)
          if (auto stage = ReadStage((*list)[i], file, "levelPrefab.MyStates[" + std::to_string(i) + "]", buildingIndex,
                                     refusedNames, errors))
            board->MyStates.push_back(std::move(*stage));
    }
    if (const Json rest = boardReader.Rest(); rest.is_object())
      for (const auto& [name, value] : rest.items()) boardReader.Fail(name, "no such field (a misspelt name?)", &value);
  }
  // The rules across fields only on a file whose fields all read: a broken building
  // would otherwise show up again as a stage naming nothing.
  if (errors.size() != before || !record) return std::nullopt;
  entry.levelScriptable = *record;
  BoardRules rules(entry.levelScriptable, file, errors);
  std::set<Cell> roadCells;
  rules.CheckRoad(board->Road, roadCells);
  rules.CheckBuildings(board->Buildings, roadCells);
  rules.CheckStoreKinds(board->Buildings);
  rules.CheckStages(*board);
  if (entry.levelName == kTutorialLevelName) rules.CheckTutorialCells(roadCells);
  if (errors.size() != before) return std::nullopt;
  entry.levelPrefab = std::move(board);
  return entry;
}

std::optional<LevelPatternData> LoadLevelFile(const std::filesystem::path& file, std::vector<ContentError>& errors) {
  const std::optional<Json> document = ReadContentFile(file, kReadCap, "a readable level file", errors);
  if (!document) return std::nullopt;
  return ReadLevelFile(*document, file.string(), errors);
}

}  // namespace town
