#include "board/store_spawner.h"

#include <string>

#include "board/building_footprint.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/house.h"
#include "board/placement_links.h"
#include "board/spawner_placement.h"
#include "board/store.h"
#include "core/global_variables.h"
#include "engine/collider.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

using TutorialStep = PlacementTutorial::Step;

// The tutorial's fixed places, and how near them a touch must land to count.
constexpr float kTutorialReach = 40.0f;
const engine::Vec2 kClothesStoreCell{6.0f, 15.0f};
const engine::Vec2 kStoreCell{11.0f, 18.0f};
const engine::Vec2 kMovedStoreCell{11.0f, 15.0f};

bool Near(const GridManager& grid, const GridBase& touched, const engine::Vec2& fixed) {
  const GridBase* cell = grid.GetGridBaseAtIndex(fixed);
  return cell && glm::length(cell->GetTransform().Position() - touched.GetTransform().Position()) < kTutorialReach;
}

}  // namespace

void StoreSpawner::Awake() {
  Instance = this;
  GetScene().System<DrawingLinks>().Offer(*this, *this);
}

void StoreSpawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void StoreSpawner::SetHouseAreaForDegree(int degree) { GlobalVariables::SelectHouseFootprint(degree); }

void StoreSpawner::SetStoreAreaForDegree(int degree) {
  GlobalVariables::SelectStore3x2Footprint(degree);
  SetHouseAreaForDegree(degree);
}

void StoreSpawner::SetInputAction(engine::Scene& scene, InputActionTypes action) {
  if (DoubleWay* input = DoubleWay::Instance; input && &input->GetScene() == &scene)
    input->CurrentInputActionType = action;
}

std::shared_ptr<const engine::ObjectTemplate> StoreSpawner::FindStore(StoreTypes storeType) const {
  for (const StorePrefabs& entry : StorePrefabList)
    if (entry.StoreType == storeType) return entry.StorePrefab;
  return nullptr;
}

std::optional<std::pair<engine::Vec2, engine::Vec2>> StoreSpawner::FootprintOf(InputActionTypes action) {
  switch (action) {
    case InputActionTypes::ADD_STORE:
      return std::pair{GlobalVariables::StoreOccupiedArea, GlobalVariables::StoreDefaultHalfWayOffset};
    case InputActionTypes::ADD_STORE_3X2:
      return std::pair{GlobalVariables::Store3x2OccupiedArea, GlobalVariables::Store3x2DefaultHalfWayOffset};
    case InputActionTypes::ADD_HOUSE:
      return std::pair{GlobalVariables::HouseOccupiedArea, GlobalVariables::HouseDefaultHalfWayOffset};
    default:
      return std::nullopt;
  }
}

void StoreSpawner::InputInterpretor(engine::TouchPhase phase, const std::optional<engine::RaycastHit>& hit) {
  const DoubleWay* input = DoubleWay::Instance;
  if (!input) return;
  InputInterpretor(hit, phase, input->CurrentInputActionType, input->StoreType);
}

void StoreSpawner::InputInterpretor(const std::optional<engine::RaycastHit>& hit, engine::TouchPhase phase,
                                    InputActionTypes inputActionType, StoreTypes storeType) {
  PlacementLinks& links = GetScene().System<PlacementLinks>();
  if (const PlacementTools* tools = links.Tools(); tools && tools->IsWaitForAddStore()) return;
  const GridManager* grid = GridManager::Instance;
  if (!hit || !hit->collider || !grid) return;
  const GridBase* touched = hit->collider->Owner().GetComponentInParent<GridBase>(true);
  if (!touched) return;
  engine::Vec2 cell = touched->GridRowColumn;
  // The tutorial puts its stores on fixed cells, and a touch far from them places nothing.
  const TutorialStep step = links.TutorialStep();
  if (step == TutorialStep::ROTATE_STORE) return;
  if (step == TutorialStep::SET_CLOTHES_STORE || step == TutorialStep::SET_STORE) {
    const engine::Vec2 fixed = step == TutorialStep::SET_STORE ? kStoreCell : kClothesStoreCell;
    if (!Near(*grid, *touched, fixed)) return;
    cell = fixed;
  }
  if (phase != engine::TouchPhase::Ended) {
    SetStoreAreaForDegree(GlobalVariables::StoreRotation);
    if (const auto footprint = FootprintOf(inputActionType))
      CheckStoreAreaAvailability(cell, footprint->first, footprint->second);
    return;
  }
  bool missedTutorialStep = false;
  if (step == TutorialStep::MOVE_STORE) {
    missedTutorialStep = !Near(*grid, *touched, kMovedStoreCell);
    cell = missedTutorialStep ? kStoreCell : kMovedStoreCell;
  }
  // On release the footprint chosen during the drag still holds.
  const auto footprint = FootprintOf(inputActionType);
  if (!footprint) return;
  const auto nodes = CheckStoreAreaAvailability(cell, footprint->first, footprint->second);
  if (!nodes) return;
  bool available = true;
  for (const PathNode* node : *nodes) available = available && node->AvailableForSpawn;
  const engine::Vec2 position = inputActionType == InputActionTypes::ADD_STORE_3X2
                                    ? Store3x2CreationCell(GlobalVariables::StoreRotation, cell)
                                    : cell;
  CreateStore(position, inputActionType, storeType, available);
  SetInputAction(GetScene(), InputActionTypes::EDITABLE);
  if (PlacementTutorial* tutorial = links.Tutorial(); tutorial && step != TutorialStep::OTHER) {
    if (step == TutorialStep::SET_CLOTHES_STORE) tutorial->StartRotatePrompt();
    if (step == TutorialStep::SET_STORE) tutorial->StartMovePrompt();
    if (step == TutorialStep::MOVE_STORE && !missedTutorialStep) {
      tutorial->HideDrawingHand();
      tutorial->SetStep(TutorialStep::APPLY_STORE);
    }
  }
}

std::optional<std::vector<PathNode*>> StoreSpawner::CheckStoreAreaAvailability(const engine::Vec2& position,
                                                                               const engine::Vec2& occupiedArea,
                                                                               const engine::Vec2& halfWayOffset) {
  const GridManager* grid = GridManager::Instance;
  if (!grid) return std::nullopt;
  std::vector<PathNode*> nodes;
  auto light = [&nodes](PathNode& node, bool available) {
    node.AvailableForSpawn = available;
    node.EnableAvailabilityIndicator(available);
    nodes.push_back(&node);
  };
  for (int i = 0; static_cast<float>(i) < occupiedArea.y; ++i)
    for (int k = 0; static_cast<float>(k) < occupiedArea.x; ++k) {
      const engine::Vec2 index = position + engine::Vec2(static_cast<float>(k), static_cast<float>(i));
      const GridBase* cell = grid->GetGridBaseAtIndex(index);
      PathNode* node = cell ? cell->GetPathNode() : nullptr;
      if (!node) return std::nullopt;
      light(*node, grid->CheckSpawnerPositionAvailability(index, engine::Vec2(1.0f)));
    }
  const engine::Vec2 entranceIndex = position + halfWayOffset;
  const GridBase* entrance = grid->GetGridBaseAtIndex(entranceIndex);
  PathNode* entranceNode = entrance ? entrance->GetPathNode() : nullptr;
  if (!entranceNode) return std::nullopt;
  // Another building's entrance shows red: two driveways cannot share a cell.
  light(*entranceNode, grid->CheckHalfWayGridAvailability(entranceIndex));
  return nodes;
}

SpawnerBuilding* StoreSpawner::CreateStore(const engine::Vec2& position, InputActionTypes inputActionType,
                                           StoreTypes storeType, bool isAreaAvailable) {
  const GridManager* grid = GridManager::Instance;
  if (!grid) return nullptr;
  const bool isHouse = inputActionType == InputActionTypes::ADD_HOUSE;
  const std::shared_ptr<const engine::ObjectTemplate> tmpl = isHouse ? HousePrefab : FindStore(storeType);
  const GridBase* centre =
      grid->GetGridBaseAtIndex(isHouse ? position : position + engine::Vec2(0.0f, kStoreCentreColumn));
  if (!tmpl || !centre) return nullptr;
  PlacementLinks& links = GetScene().System<PlacementLinks>();
  PlacementStages* stages = links.Stages();
  engine::GameObject& object = GetScene().Instantiate(*tmpl, centre->GetTransform().Position(), engine::kIdentity,
                                                      stages ? stages->BuildingParent() : nullptr);
  auto* building = object.GetComponent<SpawnerBuilding>();
  SpawnerPlacement* placement = object.GetComponent<SpawnerPlacement>();
  if (!building || !placement) {
    GetScene().Destroy(object);
    return nullptr;
  }
  placement->IsActiveStart = true;
  placement->PositionOnTheGrid = position;
  if (auto* house = dynamic_cast<House*>(building)) {
    ++GlobalVariables::HouseCount;
    placement->TargetName =
        "House-" + std::string(SpawnerColorName(placement->SpawnerColor)) + "-" + std::to_string(GlobalVariables::HouseCount);
    ++GlobalVariables::HouseCount;
    placement->SpawnerColor = static_cast<SpawnerColors>(GlobalVariables::HouseCount % kSpawnerColorCount);
    building->SetStoreRotationAndPopup(house->_rotation);
    SetHalfway(*building);
    if (engine::Visual* body = building->Body.Get()) body->color = SpawnerColorValue(placement->SpawnerColor);
  } else if (auto* store = dynamic_cast<Store*>(building)) {
    if (!isAreaAvailable) {
      if (engine::Button* button = store->SetToGridButton.Get()) button->interactable = false;
      if (engine::GameObject* killPoint = store->KillPoint.Get()) killPoint->SetActive(false);
    }
    ++GlobalVariables::StoreCount;
    std::string name = std::string(StoreKindName(storeType)) + "Store-" + std::to_string(GlobalVariables::StoreCount);
    ++GlobalVariables::StoreCount;
    placement->TargetName = name + std::to_string(GlobalVariables::StoreCount);
    store->StoreType = storeType;
    placement->SpawnerColor = StoreColor(storeType);
    building->SetStoreRotationAndPopup(store->Rotation);
    SetHalfway(*building);
    if (PlacementRoutes* routes = links.Routes()) routes->AddNewStore(*store);
  }
  object.SetName(placement->TargetName);
  if (stages) stages->AddToCurrentStage(object);
  return building;
}

void StoreSpawner::SetHalfway(SpawnerBuilding& building) {
  SpawnerPlacement* placement = building.Placement();
  if (!placement) return;
  placement->HalfwayEnterPointType = GetHalfWayEnterPoint(GlobalVariables::StoreRotation);
  const bool usable = building.AddHalfWayEdit();
  if (!usable)
    if (engine::Button* button = building.SetToGridButton.Get()) button->interactable = false;
}

}  // namespace town
