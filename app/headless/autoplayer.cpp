#include "app/headless/autoplayer.h"

#include <algorithm>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/main_street.h"
#include "board/spawner_building.h"
#include "economy/day_management.h"
#include "economy/tool_road.h"
#include "economy/tools_manager.h"
#include "economy/traffic_controller.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui_system.h"

namespace town {
namespace {

CellIndex IndexOf(const GridBase& cell) {
  return {static_cast<int>(cell.GridRowColumn.x), static_cast<int>(cell.GridRowColumn.y)};
}

bool Contains(const std::vector<CellIndex>& cells, CellIndex cell) {
  return std::find(cells.begin(), cells.end(), cell) != cells.end();
}

// The town's network: the road the main street's entrance is on, else the largest
// piece of road on the board (the level's initial road at the start).
std::vector<CellIndex> TownNetwork(const BoardSnapshot& board, const engine::Scene& scene) {
  for (const MainStreet* street : scene.FindAll<MainStreet>())
    if (const GridBase* entrance = street->HalfWayGridBase.Get()) {
      std::vector<CellIndex> network = board.NetworkOf(IndexOf(*entrance));
      if (!network.empty()) return network;
    }
  std::vector<CellIndex> largest;
  std::vector<bool> seen(static_cast<size_t>(board.FirstCount()) * static_cast<size_t>(board.SecondCount()), false);
  for (int first = 0; first < board.FirstCount(); ++first)
    for (int second = 0; second < board.SecondCount(); ++second) {
      const size_t slot = static_cast<size_t>(first) * static_cast<size_t>(board.SecondCount()) +
                          static_cast<size_t>(second);
      if (seen[slot]) continue;
      std::vector<CellIndex> piece = board.NetworkOf({first, second});
      for (const CellIndex& cell : piece)
        seen[static_cast<size_t>(cell.first) * static_cast<size_t>(board.SecondCount()) +
             static_cast<size_t>(cell.second)] = true;
      if (piece.size() > largest.size()) largest = std::move(piece);
    }
  return largest;
}

// A building the player could draw from now: on the board and not being edited.
bool Settled(const SpawnerBuilding& building) {
  const engine::GameObject* popup = building.Popup.Get();
  return building.HalfWayGridBase.Get() && !(popup && popup->ActiveInHierarchy());
}

}  // namespace

void Autoplayer::Step(engine::Input& input) {
  if (gesture_) {
    gesture_->Feed(input, camera_);
    if (gesture_->Finished()) {
      gesture_.reset();
      // Let the game settle the gesture (release, route events) before looking again.
      waitFrames_ = 2;
    }
    return;
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    return;
  }
  gesture_ = Decide();
  if (gesture_)
    gesture_->Feed(input, camera_);
  else
    waitFrames_ = kThinkInterval;
}

std::optional<PointerGesture> Autoplayer::Decide() {
  if (std::optional<PointerGesture> tap = StartPlay()) return tap;
  if (std::optional<PointerGesture> tap = CloseWeeklyReport()) return tap;
  if (!TrafficController::IsPlayStatePlay()) return std::nullopt;
  return ConnectABuilding();
}

std::optional<PointerGesture> Autoplayer::StartPlay() {
  const TrafficController* play = TrafficController::instance;
  if (!play || play->playerState != TrafficController::PlayerState::main) return std::nullopt;
  lastAction_ = "tap to play";
  // The start menu covers the screen: a tap anywhere starts play.
  const engine::Vec2 centre = scene_.System<engine::UiSystem>().ScreenSize() * 0.5f;
  return PointerGesture::TapScreen(centre);
}

std::optional<PointerGesture> Autoplayer::CloseWeeklyReport() {
  const DayManagement* days = DayManagement::Instance;
  const engine::GameObject* report = days ? days->WeeklyReportUi.Get() : nullptr;
  if (!report || !report->ActiveInHierarchy()) return std::nullopt;
  const engine::Transform* close = report->GetTransform().Find("CloseButton");
  if (!close) return std::nullopt;
  lastAction_ = "close the weekly report";
  return TapWidget(close->Owner());
}

std::optional<PointerGesture> Autoplayer::ConnectABuilding() {
  const GridManager* grid = GridManager::Instance;
  if (!grid) return std::nullopt;
  const BoardSnapshot board = BoardSnapshot::Read(*grid);
  const std::vector<CellIndex> network = TownNetwork(board, scene_);
  if (network.empty()) return std::nullopt;

  // The main street first: the trucks that stock every store start there.
  std::vector<const SpawnerBuilding*> buildings;
  for (const MainStreet* street : scene_.FindAll<MainStreet>()) buildings.push_back(street);
  for (const SpawnerBuilding* building : scene_.FindAll<SpawnerBuilding>())
    if (!dynamic_cast<const MainStreet*>(building)) buildings.push_back(building);

  for (const SpawnerBuilding* building : buildings) {
    if (!Settled(*building)) continue;
    const CellIndex entrance = IndexOf(*building->HalfWayGridBase.Get());
    if (Contains(network, entrance)) continue;
    const std::optional<std::vector<CellIndex>> road = PlanRoad(board, entrance, network);
    if (!road || road->size() < 2) continue;
    const ToolsManager* tools = ToolsManager::Instance;
    const int steps = static_cast<int>(road->size()) - 1;
    if (tools && tools->RoadCount < steps) {
      // Not enough pieces: buy a pack when its button is offered, else wait for money.
      const ToolRoad* roadTool = tools->RoadTool();
      const engine::GameObject* buy = roadTool ? roadTool->BuyExtraButton.Get() : nullptr;
      if (buy && buy->ActiveInHierarchy()) {
        lastAction_ = "buy road pieces";
        return TapWidget(*buy);
      }
      return std::nullopt;
    }
    lastAction_ = "road from " + building->Owner().Name() + " over " + std::to_string(steps) + " cells";
    return DragAlong(*road);
  }
  return std::nullopt;
}

std::optional<PointerGesture> Autoplayer::TapWidget(const engine::GameObject& widget) const {
  const engine::Rect rect = scene_.System<engine::UiSystem>().FrameOf(widget).Screen();
  if (rect.Empty()) return std::nullopt;
  return PointerGesture::TapScreen(rect.Center());
}

PointerGesture Autoplayer::DragAlong(const std::vector<CellIndex>& road) const {
  const GridManager& grid = *GridManager::Instance;
  std::vector<engine::Vec3> points;
  engine::Vec3 before = grid.GetGridWorldPosition(road.front().AsVec2());
  points.push_back(before);
  for (size_t i = 1; i < road.size(); ++i) {
    const engine::Vec3 centre = grid.GetGridWorldPosition(road[i].AsVec2());
    const engine::Vec3 heading = glm::normalize(centre - before);
    points.push_back(centre + heading * kOvershoot);
    points.push_back(centre);
    before = centre;
  }
  return PointerGesture::DragWorld(points, kDragStep);
}

}  // namespace town
