#include "board/house.h"

#include "board/building_footprint.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/placement_links.h"
#include "board/spawner_placement.h"
#include "board/store_spawner.h"
#include "core/global_variables.h"
#include "economy/level_settings_source.h"
#include "engine/scene.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "traffic/path_node.h"

namespace town {

void House::Awake() {
  SpawnerBuilding::Awake();
  HouseIcon = FindCellPart(GetTransform(), iconPath_);
}

void House::Start() {
  if (const RemoteConfigManager* tuning = GlobalVariables::RemoteConfig.get()) {
    RequestGroceryMaxCount = tuning->RequestGroceryMarketRequestMax;
    RequestClothesMaxCount = tuning->RequestClothesMarketRequestMax;
    RequestElectronicMaxCount = tuning->RequestElectronicMarketRequestMax;
  }
  PlacementLinks& links = GetScene().System<PlacementLinks>();
  if (PlacementRoutes* routes = links.Routes())
    if (SpawnerPlacement* placement = Placement()) routes->AddNewSpawnPointController(*placement);
  if (engine::Visual* body = Body.Get())
    if (const SpawnerPlacement* placement = Placement()) body->color = SpawnerColorValue(placement->SpawnerColor);
}

void House::RotateStore(bool isFirst) {
  SpawnerPlacement* placement = TurnTo(_rotation, isFirst, HouseRotationStep);
  if (!placement) return;
  // The house turns on its own cell; placed anywhere else it is put back there.
  if (const GridManager* grid = GridManager::Instance)
    if (const GridBase* cell = grid->GetGridBaseAtIndex(placement->PositionOnTheGrid))
      GetTransform().SetPosition(cell->GetTransform().Position());
  AddHalfWayEdit();
  if (engine::Button* button = SetToGridButton.Get()) button->interactable = CheckRotateSpawnerPositionAvailability();
}

bool House::CheckRotateSpawnerPositionAvailability() const {
  const SpawnerPlacement* placement = Placement();
  const GridManager* grid = GridManager::Instance;
  return placement && grid && grid->CheckHalfWayGridAvailability(placement->PositionOnTheGrid + placement->HalfwayOffset);
}


void House::ActivateStore() {
  if (!CheckStoreAvailable()) {
    if (engine::Button* button = SetToGridButton.Get()) button->interactable = false;
    return;
  }
  DestroyPopup();
  SpawnerPlacement* placement = Placement();
  GridBase* entrance = EntranceCell();
  if (!placement || !entrance) return;
  SetEntrance(*entrance, GetHalfWayEnterPoint(GlobalVariables::StoreRotation), true);
  const Footprint footprint = HouseFootprint(_rotation, placement->PositionOnTheGrid, placement->OccupiedArea);
  placement->HalfwayOffset = HouseSetHalfwayOffset(_rotation);
  PlacementLinks& links = GetScene().System<PlacementLinks>();
  if (HouseType == HouseTypes::DEFAULT)
    if (PlacementTools* tools = links.Tools()) tools->TakeDefaultHouse();
  SetSpawnerGridAsOccupied(footprint.pivot, footprint.area, GridOccuiedTypes::OFFICE);
  ResetTools();
  IsUserCreateThis = true;
}

void House::MoveStore() {
  RemoveEditHalfWay();
  StoreSpawner::SetStoreAreaForDegree(_rotation);
  if (GridManager* grid = GridManager::Instance) grid->SetGridLine(true);
  StoreSpawner::SetInputAction(GetScene(), StoreSpawner::InputActionTypes::ADD_HOUSE);
  RemoveFromBoard();
}

void House::DestoryStore() {
  RemoveEditHalfWay();
  RemoveFromBoard();
  ResetTools();
}

// ---- the request icon ----

bool House::LevelHasKind(IconTypes iconType) const {
  const ILevelSettingsSource* source = GetScene().FindFirst<ILevelSettingsSource>(true);
  if (!source) return true;  // a level record's default: every kind present
  const LevelData& level = source->LevelSettings();
  switch (iconType) {
    case IconTypes::NO_GROCERY:
      return level.LevelHasAnyGrocery;
    case IconTypes::NO_CLOTHES:
      return level.LevelHasAnyClothes;
    case IconTypes::NO_ELECTRONIC:
      return level.LevelHasAnyElectronic;
    default:
      return true;
  }
}

void House::SetRouteIndicator(bool isShown) {
  if (PlacementRoutes* routes = GetScene().System<PlacementLinks>().Routes()) routes->SetIndicator(*this, isShown);
}

void House::ShowIcon(const std::string& sprite, IconTypes iconType) {
  if (engine::GameObject* icon = HouseIcon.Get()) {
    icon->SetActive(true);
    if (engine::Transform* child = icon->GetTransform().Child(0))
      if (engine::Image* image = child->Owner().GetComponent<engine::Image>()) image->sprite = sprite;
  }
  IconType = iconType;
  SetRouteIndicator(true);
}

void House::SetIcon(IconTypes iconType) {
  if (iconType == IconTypes::NO_ROAD || IconType == IconTypes::NO_ROAD) {
    // A house with a road but no grocery store anywhere asks for one instead.
    const PlacementRoutes* routes = GetScene().System<PlacementLinks>().Routes();
    if (routes && !routes->AnyStoreOfKind(StoreTypes::GROCERY) && routes->HasAnyPath(*this)) {
      iconType = IconTypes::NO_GROCERY;
      IconType = IconTypes::NO_GROCERY;
    }
  }
  if (iconType == IconTypes::NO_ROAD || IconType == IconTypes::NO_ROAD) {
    ShowIcon(NoRoadSprite, IconTypes::NO_ROAD);
    GroceryRequestCount = ClothesRequestCount = ElectronicRequestCount = 0;
    return;
  }
  if (iconType == IconTypes::NONE) {
    if (engine::GameObject* icon = HouseIcon.Get()) icon->SetActive(false);
    SetRouteIndicator(false);
    return;
  }
  if (!LevelHasKind(iconType)) return;
  switch (iconType) {
    case IconTypes::NO_GROCERY:
      if (++GroceryRequestCount <= RequestGroceryMaxCount) return;
      ShowIcon(NoGrocerySprite, iconType);
      ClothesRequestCount = ElectronicRequestCount = 0;
      break;
    case IconTypes::NO_CLOTHES:
      if (++ClothesRequestCount <= RequestClothesMaxCount) return;
      ShowIcon(NoClothesSprite, iconType);
      GroceryRequestCount = ElectronicRequestCount = 0;
      break;
    case IconTypes::NO_ELECTRONIC:
      if (++ElectronicRequestCount <= RequestElectronicMaxCount) return;
      ShowIcon(NoElectronicSprite, iconType);
      GroceryRequestCount = ClothesRequestCount = 0;
      break;
    default:
      break;
  }
}

void House::ResetIcon(IconTypes iconType) {
  if (iconType != IconType) return;
  if (engine::GameObject* icon = HouseIcon.Get()) icon->SetActive(false);
  IconType = IconTypes::NONE;
  switch (iconType) {
    case IconTypes::NO_GROCERY:
      GroceryRequestCount = 0;
      break;
    case IconTypes::NO_CLOTHES:
      ClothesRequestCount = 0;
      break;
    case IconTypes::NO_ELECTRONIC:
      ElectronicRequestCount = 0;
      break;
    default:
      break;
  }
}

void House::BlinkIcon() {
  engine::GameObject* icon = HouseIcon.Get();
  if (!icon) return;
  icon->GetTransform().SetLocalScale(engine::Vec3(1.0f));
  engine::Ref<engine::GameObject> target(icon);
  GetScene()
      .System<engine::TweenRunner>()
      .Scale(*icon, engine::Vec3(kBlinkScale), kBlinkSeconds)
      .SetLoops(kBlinkLoops, engine::LoopType::Yoyo)
      .OnComplete([target] {
        if (engine::GameObject* object = target.Get()) object->GetTransform().SetLocalScale(engine::Vec3(1.0f));
      });
}

}  // namespace town
