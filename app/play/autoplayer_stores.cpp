// The autoplayer's store placement: when a house on the board asks for a kind of
// store the town lacks and the level's budget has one, it opens the store tool of
// that kind, taps a free place near the roads where the 3x2 store and its entrance
// fit (the placement's own check, the green the player sees), and sets it with its
// pop-up's button; a store that cannot be set where it came down is picked up again
// with its move button and put down at such a place. Without a place it opens no
// store tools, closes them if they are open and goes back to the road tool.
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "app/play/autoplayer.h"
#include "board/double_way.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/house.h"
#include "board/store.h"
#include "board/store_spawner.h"
#include "core/global_variables.h"
#include "economy/tool_road.h"
#include "economy/tool_store.h"
#include "economy/tools_manager.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_node.h"
#include "traffic/spawn_point_controller.h"

namespace town {
namespace {

// How far from the roads a new store may come down, in straight steps.
constexpr int kStoreReach = 3;

std::optional<StoreTypes> KindOfLetter(char letter) {
  switch (letter) {
    case 'G':
      return StoreTypes::GROCERY;
    case 'E':
      return StoreTypes::ELECTRONIC;
    case 'C':
      return StoreTypes::CLOTHES;
    default:
      return std::nullopt;
  }
}

const engine::GameObject* PopupButton(const SpawnerBuilding& building, const char* name) {
  const engine::GameObject* popup = building.Popup.Get();
  const engine::Transform* button = popup ? popup->GetTransform().Find(name) : nullptr;
  return button ? &button->Owner() : nullptr;
}

}  // namespace

std::optional<StoreTypes> Autoplayer::WantedStoreKind() const {
  const PathCalculationController* routes = PathCalculationController::Instance;
  ToolsManager* tools = ToolsManager::Instance;
  if (!routes || !tools) return std::nullopt;
  for (const engine::Ref<SpawnPointController>& origin : routes->AllSpawnPointControllers) {
    const SpawnPointController* trips = origin.Get();
    if (!trips || !trips->Owner().GetComponent<House>()) continue;
    for (const std::string& entry : trips->TargetPattern) {
      const std::optional<StoreTypes> kind = entry.empty() ? std::nullopt : KindOfLetter(entry.front());
      if (kind && routes->GetStoreCount(*kind) == 0 && tools->StoreCount(*kind) > 0) return kind;
    }
  }
  return std::nullopt;
}

std::optional<PointerGesture> Autoplayer::SetAPlacedStore() {
  const PathCalculationController* routes = PathCalculationController::Instance;
  if (!routes) return std::nullopt;
  for (const engine::Ref<Store>& placed : routes->AllStoresInScene) {
    const Store* store = placed.Get();
    if (!store) continue;
    const engine::GameObject* popup = store->Popup.Get();
    if (!popup || !popup->ActiveInHierarchy()) continue;
    // The store kinds may lie over the store's pop-up: out of the way first.
    if (std::optional<PointerGesture> close = CloseStoreTools()) return close;
    const engine::Button* set = store->SetToGridButton.Get();
    if (set && set->interactable) {
      lastAction_ = "set " + store->Owner().Name();
      return TapWidget(set->Owner());
    }
    // Not here: pick it up again (the store tool stays on its kind, and the next tap
    // puts it down at a place that fits), else take it back.
    if (const engine::GameObject* move = PopupButton(*store, "Move")) {
      lastAction_ = "move " + store->Owner().Name();
      return TapWidget(*move);
    }
    if (const engine::GameObject* remove = PopupButton(*store, "Delete")) {
      lastAction_ = "take back " + store->Owner().Name();
      return TapWidget(*remove);
    }
  }
  return std::nullopt;
}

std::optional<CellIndex> Autoplayer::StorePlace() const {
  StoreSpawner* placer = StoreSpawner::Instance;
  const GridManager* grid = GridManager::Instance;
  if (!placer || !grid) return std::nullopt;
  const std::vector<const SpawnerBuilding*> buildings = Buildings();
  const BoardSnapshot board = BoardSnapshot::Read(*grid, buildings);
  const std::vector<CellIndex> network = TownNetworkOf(board, buildings);
  std::optional<CellIndex> best;
  int bestDistance = std::numeric_limits<int>::max();
  for (int first = 0; first < board.FirstCount(); ++first)
    for (int second = 0; second < board.SecondCount(); ++second) {
      const CellIndex cell{first, second};
      if (board.GroundAt(cell) != BoardSnapshot::Ground::Free || board.IsEntrance(cell)) continue;
      int distance = std::numeric_limits<int>::max();
      for (const CellIndex& road : network)
        distance = std::min(distance, std::abs(road.first - first) + std::abs(road.second - second));
      if (distance > kStoreReach || distance >= bestDistance) continue;
      if (!Touchable(grid->GetGridWorldPosition(cell.AsVec2()))) continue;
      const auto nodes = placer->CheckStoreAreaAvailability(cell.AsVec2(), GlobalVariables::Store3x2OccupiedArea,
                                                            GlobalVariables::Store3x2DefaultHalfWayOffset);
      if (!nodes || !std::all_of(nodes->begin(), nodes->end(), [](const PathNode* n) { return n->AvailableForSpawn; }))
        continue;
      best = cell;
      bestDistance = distance;
    }
  return best;
}

std::optional<PointerGesture> Autoplayer::CloseStoreTools() {
  ToolsManager* tools = ToolsManager::Instance;
  const engine::GameObject* kinds = tools ? tools->StorePopup.Get() : nullptr;
  if (!kinds || !kinds->ActiveInHierarchy()) return std::nullopt;
  // The store button opens and closes the kinds.
  const engine::Transform* button = tools->Container ? tools->Container->GetTransform().Find("SelectStoreButton") : nullptr;
  if (!button) return std::nullopt;
  lastAction_ = "close the store tools";
  return TapWidget(button->Owner());
}

std::optional<PointerGesture> Autoplayer::PlaceAStore() {
  const std::optional<StoreTypes> kind = WantedStoreKind();
  const DoubleWay* drawing = DoubleWay::Instance;
  ToolsManager* tools = ToolsManager::Instance;
  // Only a store that has a place to go opens the store tools.
  const std::optional<CellIndex> place = kind && drawing && tools ? StorePlace() : std::nullopt;
  if (!place) {
    if (std::optional<PointerGesture> close = CloseStoreTools()) return close;
    // A store tool left on would put a store down where the next road starts.
    const ToolRoad* road = tools ? tools->RoadTool() : nullptr;
    if (!drawing || !road || drawing->CurrentInputActionType != DoubleWay::InputActionTypes::ADD_STORE_3X2)
      return std::nullopt;
    lastAction_ = "back to the road tool";
    return TapWidget(road->Owner());
  }

  // The tool first: the store button opens the kinds, then the kind's button (which
  // also closes the kinds: while they show they cover part of the board).
  const engine::GameObject* kinds = tools->StorePopup.Get();
  const bool kindsShown = kinds && kinds->ActiveInHierarchy();
  if (kindsShown || drawing->CurrentInputActionType != DoubleWay::InputActionTypes::ADD_STORE_3X2 ||
      drawing->StoreType != *kind) {
    if (kindsShown) {
      for (const ToolStore* tool : scene_.FindAll<ToolStore>())
        if (tool->StoreType == *kind) {
          lastAction_ = "choose a store kind";
          return TapWidget(tool->Owner());
        }
      return CloseStoreTools();
    }
    const engine::Transform* open = tools->Container ? tools->Container->GetTransform().Find("SelectStoreButton") : nullptr;
    if (!open) return std::nullopt;
    lastAction_ = "open the store tools";
    return TapWidget(open->Owner());
  }

  lastAction_ = "place a store";
  return PointerGesture::TapWorld(GridManager::Instance->GetGridWorldPosition(place->AsVec2()));
}

}  // namespace town
