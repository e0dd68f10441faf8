#include "board/main_street.h"

#include "board/building_footprint.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/placement_links.h"
#include "board/spawner_placement.h"
#include "core/global_variables.h"
#include "engine/scene.h"

namespace town {
namespace {

// What each new rotation adds to the entrance offset, and the side then facing the
// street: the entrance swings round the street's cell a quarter at a time.
struct StreetStep {
  engine::Vec2 offsetChange;
  PointType side;
};

StreetStep MainStreetStep(int rotation) {
  switch (rotation) {
    case -270:
      return {{-1, 1}, PointType::top};
    case -180:
      return {{-1, -1}, PointType::right};
    case -90:
      return {{1, -1}, PointType::bottom};
    default:
      return {{1, 1}, PointType::left};
  }
}

}  // namespace

void MainStreet::Start() {
  if (const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get()) {
    RequestGroceryMaxCount = tuning->RequestGroceryMarketRequestMax;
    RequestClothesMaxCount = tuning->RequestClothesMarketRequestMax;
    RequestElectronicMaxCount = tuning->RequestElectronicMarketRequestMax;
  }
  if (PlacementRoutes* routes = GetScene().System<PlacementLinks>().Routes())
    if (SpawnerPlacement* placement = Placement()) routes->AddNewSpawnPointController(*placement);
}

GridBase* MainStreet::EntranceCell() const {
  const SpawnerPlacement* placement = Placement();
  const GridManager* grid = GridManager::Instance;
  return placement && grid ? grid->GetGridBaseAtIndex(placement->PositionOnTheGrid + placement->HalfwayOffset)
                           : nullptr;
}

void MainStreet::RotateStore() {
  _rotation = NextMainStreetRotation(_rotation);
  GetTransform().SetRotation(engine::EulerDegrees(0.0f, static_cast<float>(_rotation), 0.0f));
  ResetHalfWayEdit();
  SpawnerPlacement* placement = Placement();
  if (!placement) return;
  const StreetStep step = MainStreetStep(_rotation);
  placement->HalfwayOffset += step.offsetChange;
  placement->HalfwayEnterPointType = step.side;
  if (const GridManager* grid = GridManager::Instance)
    if (const GridBase* cell = grid->GetGridBaseAtIndex(placement->PositionOnTheGrid))
      GetTransform().SetPosition(cell->GetTransform().Position());
  AddHalfWayEdit();
}

void MainStreet::ActivateStore() {
  SpawnerPlacement* placement = Placement();
  GridBase* entrance = EntranceCell();
  if (!placement || !entrance) return;
  SetEntrance(*entrance, placement->HalfwayEnterPointType, false);
  const Footprint footprint = HouseFootprint(_rotation, placement->PositionOnTheGrid, placement->OccupiedArea);
  SetSpawnerGridAsOccupied(footprint.pivot, footprint.area, GridOccuiedTypes::OFFICE);
  ResetTools();
}

void MainStreet::DestoryStore() {
  RemoveEditHalfWay();
  RemoveFromBoard();
  ResetTools();
}

}  // namespace town
