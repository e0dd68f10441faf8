#include "board/spawner_building.h"

#include "board/board_services.h"
#include "board/building_footprint.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/placement_links.h"
#include "board/point_types.h"
#include "board/spawner_placement.h"
#include "core/global_variables.h"
#include "engine/scene.h"
#include "traffic/path_node.h"

namespace town {
namespace {

engine::Ref<engine::Button> ButtonAt(const engine::Transform& root, const std::string& path) {
  engine::GameObject* object = FindCellPart(root, path).Get();
  return object ? object->GetComponent<engine::Button>() : nullptr;
}

}  // namespace

SpawnerPlacement* SpawnerBuilding::Placement() const { return GetComponent<SpawnerPlacement>(); }

void SpawnerBuilding::Awake() {
  const engine::Transform& self = GetTransform();
  Popup = FindCellPart(self, parts_.popup);
  SetToGridButton = ButtonAt(self, parts_.setButton);
  if (engine::GameObject* body = FindCellPart(self, parts_.body).Get()) Body = body->GetComponent<engine::Visual>();
  AreaPoints.clear();
  for (const std::string& path : parts_.areaPoints)
    if (engine::Ref<engine::GameObject> point = FindCellPart(self, path)) AreaPoints.push_back(point);
  // The buttons call the building through a handle: a press that lands while the
  // building is being destroyed does nothing.
  engine::Ref<SpawnerBuilding> me(this);
  auto wire = [&](const std::string& path, void (SpawnerBuilding::*action)()) {
    if (engine::Button* button = ButtonAt(self, path).Get())
      button->onClick.Add([me, action] {
        if (SpawnerBuilding* building = me.Get()) (building->*action)();
      });
  };
  wire(parts_.rotateButton, &SpawnerBuilding::Rotate);
  wire(parts_.moveButton, &SpawnerBuilding::MoveStore);
  wire(parts_.deleteButton, &SpawnerBuilding::DestoryStore);
  wire(parts_.setButton, &SpawnerBuilding::ActivateStore);
}

void SpawnerBuilding::SetStoreRotationAndPopup(int& rotation) {
  if (engine::GameObject* popup = Popup.Get()) {
    engine::Transform& transform = popup->GetTransform();
    transform.SetParent(nullptr, true);
    const engine::Vec3 position = transform.Position();
    transform.SetPosition({position.x, kPopupHeight, position.z});
  }
  rotation = GlobalVariables::StoreRotation;
  GetTransform().SetRotation(engine::EulerDegrees(0.0f, static_cast<float>(rotation), 0.0f));
}

GridBase* SpawnerBuilding::EntranceCell() const {
  const SpawnerPlacement* placement = Placement();
  const GridManager* grid = GridManager::Instance;
  if (!placement || !grid) return nullptr;
  engine::GameObject* marker = placement->HalfWayPoint.Get();
  return marker ? grid->GetGridBaseHalfWay(&marker->GetTransform()) : nullptr;
}

bool SpawnerBuilding::EntranceUsable(const GridBase* cell) {
  const GridManager* grid = GridManager::Instance;
  return cell && grid && grid->CheckHalfWayGridAvailability(cell->GridRowColumn);
}

bool SpawnerBuilding::CheckStoreAvailable() const {
  if (!AreaCellsEmpty()) return false;
  const GridBase* entrance = EntranceCell();
  if (!entrance) return false;
  const GridOccuiedTypes type = entrance->OccupiedType;
  const bool open = type == GridOccuiedTypes::NONE || type == GridOccuiedTypes::HALF_WAY_ROAD ||
                    type == GridOccuiedTypes::TWO_WAY_ROAD;
  // Two buildings never share an entrance: the second would overwrite the side the
  // first one's driveway faces.
  const PathNode* node = entrance->GetPathNode();
  return open && node && node->NodeExitPoint == PointType::none;
}

SpawnerPlacement* SpawnerBuilding::TurnTo(int& rotation, bool isFirst, RotationStep (*table)(int)) {
  if (!isFirst)
    rotation = NextBuildingRotation(rotation);
  else if (rotation == 0)
    rotation = -360;
  ResetHalfWayEdit();
  GetTransform().SetRotation(engine::EulerDegrees(0.0f, static_cast<float>(rotation), 0.0f));
  SpawnerPlacement* placement = Placement();
  if (!placement) return nullptr;
  const RotationStep step = table(rotation);
  placement->HalfwayEnterPointType = step.side;
  placement->HalfwayOffset = step.halfwayOffset;
  GlobalVariables::StoreRotation = rotation;
  return placement;
}

void SpawnerBuilding::ResetHalfWayEdit() {
  if (GridBase* cell = HalfWayGridBase.Get()) {
    cell->IsEditHalfWay = false;
    if (engine::GameObject* stub = cell->HalfWayRoadFix.Get()) stub->SetActive(false);
  }
}

bool SpawnerBuilding::AddHalfWayEdit() {
  GridBase* cell = EntranceCell();
  const bool usable = EntranceUsable(cell);
  if (usable) {
    cell->EditEnterPoint = Placement()->HalfwayEnterPointType;
    cell->IsEditHalfWay = true;
    cell->SetHalfWayFix(true);
  }
  HalfWayGridBase = cell;
  return usable;
}

void SpawnerBuilding::RemoveEditHalfWay() {
  GridBase* cell = HalfWayGridBase.Get();
  const SpawnerPlacement* placement = Placement();
  if (!cell || !placement) return;
  cell->IsEditHalfWay = false;
  cell->EditEnterPoint = placement->HalfwayEnterPointType;
  cell->SetHalfWayFix(false);
}

void SpawnerBuilding::SetEntrance(GridBase& entrance, PointType side, bool raiseEvent) {
  SpawnerPlacement* placement = Placement();
  if (placement) {
    placement->HalfwayEnterPointType = side;
    placement->HalfWayPositionOnTheGrid = entrance.GridRowColumn;
  }
  HalfWayGridBase = &entrance;
  entrance.EnterPoint = side;
  entrance.IsEditHalfWay = false;
  entrance.SetHalfWayFix(false);
  AutoSnap(entrance, side, raiseEvent);
  if (PathNode* node = entrance.GetPathNode()) node->NodeExitPoint = side;
}

void SpawnerBuilding::AutoSnap(GridBase& gridBase, PointType side, bool raiseEvent) {
  if (gridBase.OccupiedType != GridOccuiedTypes::TWO_WAY_ROAD) {
    gridBase.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
    gridBase.EnterPoint = side;
    return;
  }
  GridManager* grid = GridManager::Instance;
  if (!grid) return;
  // The road turns towards the building: the neighbour on the side facing it. A
  // building at the board's edge has none there, and the road stays as it was.
  if (GridBase* facing = grid->GetGridBaseAtIndex(gridBase.GridRowColumn + SideOffset(side))) gridBase.SetRoad(*facing);
  if (raiseEvent)
    if (RoadDrawing* drawing = grid->Services().Drawing()) drawing->RaiseNewRoadCreated();
}

void SpawnerBuilding::SetSpawnerGridAsOccupied(const engine::Vec2& pivotPosition, const engine::Vec2& occupiedArea,
                                               GridOccuiedTypes occupiedType) {
  GridManager* grid = GridManager::Instance;
  if (!grid) return;
  for (int i = 0; static_cast<float>(i) < occupiedArea.x; ++i)
    for (int j = 0; static_cast<float>(j) < occupiedArea.y; ++j)
      grid->SetGridOccupied(pivotPosition + engine::Vec2(static_cast<float>(i), static_cast<float>(j)), occupiedType);
}

bool SpawnerBuilding::AreaCellsEmpty() const {
  const GridManager* grid = GridManager::Instance;
  if (!grid) return false;
  for (const engine::Ref<engine::GameObject>& point : AreaPoints) {
    const engine::GameObject* marker = point.Get();
    const GridBase* cell = marker ? grid->GetGridBaseFromTransform(&marker->GetTransform()) : nullptr;
    if (!cell || cell->OccupiedType != GridOccuiedTypes::NONE) return false;
  }
  return true;
}

void SpawnerBuilding::ResetTools() {
  if (PlacementTools* tools = GetScene().System<PlacementLinks>().Tools()) tools->ResetTools();
}

void SpawnerBuilding::HideEntranceStub() {
  if (GridBase* cell = HalfWayGridBase.Get())
    if (engine::GameObject* stub = cell->HalfWayRoadFix.Get()) stub->SetActive(false);
}

void SpawnerBuilding::DestroyPopup() {
  if (engine::GameObject* popup = Popup.Get()) GetScene().Destroy(*popup);
}

void SpawnerBuilding::RemoveFromBoard() {
  HideEntranceStub();
  DestroyPopup();
  GetScene().Destroy(Owner());
}

}  // namespace town
