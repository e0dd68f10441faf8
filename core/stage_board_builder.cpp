#include "core/stage_board_builder.h"

#include "board/building_template_loader.h"
#include "board/house.h"
#include "board/main_street.h"
#include "board/spawner_placement.h"
#include "board/store.h"
#include "core/level_creator_item.h"
#include "core/level_pattern_data.h"
#include "core/level_state_base.h"
#include "core/level_state_manager.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

// The board's cell edge in world units (cell (i, j) lies at x = 20 j, z = 20 i).
constexpr float kCellEdge = 20.0f;

GridOccuiedTypes SpawnerTypeFor(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::STORE:
      return GridOccuiedTypes::OFFICE;
    case BuildingKind::MAIN_STREET:
      return GridOccuiedTypes::MAIN_STREET;
    default:
      return GridOccuiedTypes::HOUSE;
  }
}

const char* KindName(BuildingKind kind) {
  switch (kind) {
    case BuildingKind::STORE:
      return "STORE";
    case BuildingKind::MAIN_STREET:
      return "MAIN_STREET";
    default:
      return "HOUSE";
  }
}

// The template's building is of the kind the board asks for; the building's own
// turn is taken from the board.
bool TakeKind(engine::GameObject& object, const LevelBuilding& building) {
  switch (building.Kind) {
    case BuildingKind::HOUSE:
      if (auto* house = object.GetComponent<House>()) {
        house->_rotation = building.Rotation;
        return true;
      }
      return false;
    case BuildingKind::STORE:
      if (auto* store = object.GetComponent<Store>()) {
        store->Rotation = building.Rotation;
        store->StoreType = building.StoreType;
        return true;
      }
      return false;
    case BuildingKind::MAIN_STREET:
      if (auto* street = object.GetComponent<MainStreet>()) {
        street->_rotation = building.Rotation;
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace

std::shared_ptr<const engine::ObjectTemplate> BuildingTemplates::Named(const std::string& name) const {
  if (name == kHouseTemplate) return House;
  if (name == kStore3x2Template) return Store3x2;
  if (name == kMainStreetTemplate) return MainStreet;
  return nullptr;
}

BuildingTemplates BuildingTemplates::Load(const std::filesystem::path& templatesFolder,
                                          std::vector<ContentError>& errors) {
  BuildingTemplates templates;
  templates.House = LoadBuildingTemplate(templatesFolder / "house.json", errors);
  templates.Store3x2 = LoadBuildingTemplate(templatesFolder / "store3x2.json", errors);
  templates.MainStreet = LoadBuildingTemplate(templatesFolder / "main_street.json", errors);
  return templates;
}

StageBoardBuilder::StageBoardBuilder(BuildingTemplates templates, engine::Log* log)
    : templates_(std::move(templates)), log_(log) {}

std::vector<std::string> StageBoardBuilder::PatternEntries(const std::string& letters) {
  std::vector<std::string> entries;
  for (size_t i = 0; i < letters.size(); ++i)
    entries.push_back(std::string(1, letters[i]) + SpawnPointController::kPatternSeparator + std::to_string(i));
  return entries;
}

void StageBoardBuilder::Problem(std::string line) {
  if (log_) log_->Error(line);
  problems_.push_back(std::move(line));
}

void StageBoardBuilder::BuildBoard(const LevelPatternData& level, engine::GameObject& root) {
  problems_.clear();
  if (!level.levelPrefab) {
    Problem("StageBoardBuilder: level \"" + level.levelName + "\" has no board");
    return;
  }
  const LevelBoard& board = *level.levelPrefab;
  // Nothing on the board wakes while it is being filled: the manager starts with
  // its stages in place, and the buildings stay asleep until they arrive.
  const bool wasActive = root.ActiveSelf();
  root.SetActive(false);

  LevelStateManager& manager = root.AddComponent<LevelStateManager>();
  manager.SetPrefs(Prefs);
  manager.RestoreLevelSnapshot = RestoreLevelSnapshot;
  manager.InitSettings = InitSettings;

  std::vector<engine::GameObject*> buildings;
  buildings.reserve(board.Buildings.size());
  for (const LevelBuilding& building : board.Buildings) buildings.push_back(CloneBuilding(building, root));

  for (const LevelStage& authored : board.MyStates) {
    LevelStateBase& stage = root.AddComponent<LevelStateBase>();
    stage.StateName = authored.StateName;
    stage.UseTimeCondition = authored.UseTimeCondition;
    stage.TimeCheckValue = authored.TimeCheckValue;
    stage.UseTotalCarCountCondition = authored.UseTotalCarCountCondition;
    stage.TotalCarCountCheckValue = authored.TotalCarCountCheckValue;
    stage.UseGreenCarCondition = authored.UseGreenCarCondition;
    stage.GreenCarCountCheckValue = authored.GreenCarCountCheckValue;
    stage.UseRedCarCountCondition = authored.UseRedCarCountCondition;
    stage.RedCarCountCheckValue = authored.RedCarCountCheckValue;
    stage.CameraStateData = authored.CameraStateData;
    for (int index : authored.StateObjectList) {
      if (index < 0 || index >= static_cast<int>(buildings.size())) {
        Problem("StageBoardBuilder: stage \"" + authored.StateName + "\" lists building " + std::to_string(index) +
                ", which the board does not have");
        continue;
      }
      if (engine::GameObject* object = buildings[static_cast<size_t>(index)])
        stage.StateObjectList.emplace_back(object);
    }
    manager.MyStates.emplace_back(&stage);
  }
  root.SetActive(wasActive);
}

engine::GameObject* StageBoardBuilder::CloneBuilding(const LevelBuilding& building, engine::GameObject& root) {
  const std::shared_ptr<const engine::ObjectTemplate> tmpl = templates_.Named(building.Template);
  if (!tmpl) {
    Problem("StageBoardBuilder: building \"" + building.Name + "\" needs the template \"" + building.Template +
            "\", which is not loaded");
    return nullptr;
  }
  engine::Scene& scene = root.GetScene();
  engine::GameObject& object = scene.Instantiate(*tmpl, &root.GetTransform());
  object.SetActive(false);
  object.SetName(building.Name);
  const engine::Vec2& cell = building.PositionOnTheGrid;
  object.GetTransform().SetLocalPose({cell.y * kCellEdge, 0.0f, cell.x * kCellEdge},
                                     engine::EulerDegrees(0.0f, static_cast<float>(building.Rotation), 0.0f));
  SpawnerPlacement* placement = object.GetComponent<SpawnerPlacement>();
  if (!placement || !TakeKind(object, building)) {
    Problem("StageBoardBuilder: building \"" + building.Name + "\" is a " + KindName(building.Kind) +
            ", but the template \"" + building.Template + "\" holds no such building");
    scene.Destroy(object);
    return nullptr;
  }
  placement->PositionOnTheGrid = cell;
  placement->OccupiedArea = building.OccupiedArea;
  placement->HalfwayOffset = building.HalfwayOffset;
  placement->HalfwayEnterPointType = building.HalfwayEnterPointType;
  placement->SpawnerColor = building.SpawnerColor;
  // Shown by its stage; once shown it stays.
  placement->IsActiveStart = true;
  if (auto* scheduler = dynamic_cast<SpawnPointController*>(placement)) {
    scheduler->SpawnerType = SpawnerTypeFor(building.Kind);
    if (building.Kind != BuildingKind::STORE) scheduler->TargetPattern = PatternEntries(building.TargetPattern);
  }
  object.AddComponent<LevelCreatorItem>();
  return &object;
}

}  // namespace town
