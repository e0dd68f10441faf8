/*
 * Turns what it reads from the board and the screen into pointer gestures, one at a time. Step,
 * called once a frame, feeds the gesture under way, waits out the pause after it, or asks Decide
 * for the next one. Decide tries its moves in a fixed order, and a move that returns nothing
 * passes the turn on. The road move collects the buildings, reads a board snapshot, finds the
 * town's network, plans a path to it and hands the cells to DrawOrPan. Nothing of the plan is kept
 * between gestures, so each decision starts from the board as it then is.
 */
#include "app/play/autoplayer.h"

#include <algorithm>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "board/main_street.h"
#include "board/spawner_building.h"
#include "board/store.h"
#include "economy/day_management.h"
#include "economy/tool_road.h"
#include "economy/tools_manager.h"
#include "economy/traffic_controller.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "engine/ui_system.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/spawn_point_controller.h"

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
std::vector<CellIndex> TownNetwork(const BoardSnapshot& board, const std::vector<const SpawnerBuilding*>& buildings) {
  for (const SpawnerBuilding* building : buildings)
    if (const GridBase* entrance = building->HalfWayGridBase.Get(); entrance && dynamic_cast<const MainStreet*>(building)) {
      // An entrance with no road under it gives an empty network, and the search falls through to
      // the largest piece.
      std::vector<CellIndex> network = board.NetworkOf(IndexOf(*entrance));
      if (!network.empty()) return network;
    }
  std::vector<CellIndex> largest;
  // One flag per cell, row after row: with 10 cells in the second direction, cell (2, 3) is slot 2
  // * 10 + 3 = 23. Marking a whole piece when it is found keeps it from being walked again from
  // its other cells.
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
      // Strictly larger, so of two equal pieces the one met first in scan order wins and the
      // choice does not waver.
      if (piece.size() > largest.size()) largest = std::move(piece);
    }
  return largest;
}

// A building the player could draw from now: on the board and not being edited.
bool Settled(const SpawnerBuilding& building) {
  // A building without a pop-up counts as not being edited. Callers may dereference
  // HalfWayGridBase once this returns true.
  const engine::GameObject* popup = building.Popup.Get();
  return building.HalfWayGridBase.Get() && !(popup && popup->ActiveInHierarchy());
}

}  // namespace

void Autoplayer::Step(engine::Input& input) {
  // Counts during gestures and pauses too, so the rest periods compared with it are measured in
  // calls of Step, not in decisions.
  ++frame_;
  // The clock the board's double-tap check reads.
  const double now = scene_.GetTime().UnscaledElapsed();
  if (gesture_) {
    gesture_->Feed(input, camera_);
    if (gesture_->Finished()) {
      gesture_.reset();
      // Let the game settle the gesture (release, route events) before looking again,
      // and keep the next press out of the double-tap window.
      waitFrames_ = 2;
      settleUntil_ = now + kSettleSeconds;
    }
    return;
  }
  // Both waits run side by side and the longer one decides: at 1/60 s a frame, 0.35 s is about 21
  // frames and outlasts the two frames; with frames of half a second the two frames outlast the
  // clock.
  if (waitFrames_ > 0 || now < settleUntil_) {
    if (waitFrames_ > 0) --waitFrames_;
    return;
  }
  // A new gesture gets its first feed in the frame that chose it. With no gesture, the next 30
  // calls only count down and the one after them decides again.
  gesture_ = Decide();
  if (gesture_)
    gesture_->Feed(input, camera_);
  else
    waitFrames_ = kThinkInterval;
}

std::optional<PointerGesture> Autoplayer::Decide() {
  if (std::optional<PointerGesture> tap = StartPlay()) return tap;
  if (std::optional<PointerGesture> tap = CloseWeeklyReport()) return tap;
  // The start menu and the weekly report are handled above this check, as it stops the moves below
  // whenever the game is not in its play state.
  if (!TrafficController::IsPlayStatePlay()) return std::nullopt;
  if (std::optional<PointerGesture> tap = UseUpgradePanel()) return tap;
  if (std::optional<PointerGesture> tap = SetAPlacedStore()) return tap;
  // Roads come before new stores and upgrades, so a building that can be joined now is served
  // before money goes elsewhere.
  if (std::optional<PointerGesture> drag = ConnectABuilding()) return drag;
  if (std::optional<PointerGesture> tap = PlaceAStore()) return tap;
  return UpgradeAStore();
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
  // The button is looked up by its name in the scene data; if it is renamed there, the report is
  // never closed from here.
  const engine::Transform* close = report->GetTransform().Find("CloseButton");
  if (!close) return std::nullopt;
  lastAction_ = "close the weekly report";
  return TapWidget(close->Owner());
}

std::optional<PointerGesture> Autoplayer::ConnectABuilding() {
  const GridManager* grid = GridManager::Instance;
  if (!grid) return std::nullopt;
  const std::vector<const SpawnerBuilding*> buildings = Buildings();
  const BoardSnapshot board = BoardSnapshot::Read(*grid, buildings);
  const std::vector<CellIndex> network = TownNetworkOf(board, buildings);
  // With no road on the board there is nothing to join a building to.
  if (network.empty()) return std::nullopt;

  for (const SpawnerBuilding* building : buildings) {
    if (!Settled(*building)) continue;
    const std::string& name = building->Owner().Name();
    const CellIndex entrance = IndexOf(*building->HalfWayGridBase.Get());
    // Joined, so earlier failed tries are forgotten and a later break in the road starts counting
    // from zero.
    if (Contains(network, entrance)) {
      tries_.erase(name);
      continue;
    }
    if (const auto rest = restUntil_.find(name); rest != restUntil_.end() && frame_ < rest->second) continue;
    const std::optional<std::vector<CellIndex>> road = PlanRoad(board, entrance, network);
    // The path holds both its ends, so a single cell leaves no step to drag.
    if (!road || road->size() < 2) continue;
    const ToolsManager* tools = ToolsManager::Instance;
    // One piece per step between cells: a road of 6 cells needs 5.
    const int steps = static_cast<int>(road->size()) - 1;
    std::vector<CellIndex> drawn = *road;
    const bool partial = tools && tools->RoadCount < steps;
    if (partial) {
      // Not enough pieces. The road tool offers a pack only once its pieces run out:
      // buy one then, when the wallet allows, else wait for money.
      const ToolRoad* roadTool = tools->RoadTool();
      const engine::GameObject* buy = roadTool ? roadTool->BuyExtraButton.Get() : nullptr;
      if (buy && buy->ActiveInHierarchy()) {
        lastAction_ = "buy road pieces";
        return TapWidget(*buy);
      }
      // Leaves the whole search, not just this building, since no other road could be laid either;
      // Decide then goes on to the store moves.
      if (tools->RoadCount <= 0) return std::nullopt;
      // Lay the pieces left from the network's end towards the building: the network
      // grows by them and what remains to draw is shorter.
      std::reverse(drawn.begin(), drawn.end());
      // The network's own cell comes first and needs no piece, hence the extra one: 3 pieces for a
      // road of 5 steps keep 4 cells.
      drawn.resize(static_cast<size_t>(tools->RoadCount) + 1);
    }
    bool isPan = false;
    std::optional<PointerGesture> gesture = DrawOrPan(drawn, isPan);
    if (!gesture) continue;
    // A pan or a partial road returns before the try is counted, because neither is expected to
    // join the building yet.
    if (isPan) {
      lastAction_ = "pan the board towards " + name;
      return gesture;
    }
    if (partial) {
      lastAction_ = "road towards " + name + " over " + std::to_string(drawn.size() - 1) + " of " +
                    std::to_string(steps) + " cells";
      return gesture;
    }
    // The third full road is still drawn now; the rest only bars a fourth. If that road joins the
    // building, the network check above passes it before the rest is looked at.
    if (++tries_[name] >= kMaxTries) {
      tries_.erase(name);
      restUntil_[name] = frame_ + kRestFrames;
    }
    lastAction_ = "road from " + name + " over " + std::to_string(steps) + " cells";
    return gesture;
  }
  return std::nullopt;
}

std::optional<PointerGesture> Autoplayer::TapWidget(const engine::GameObject& widget) const {
  const engine::Rect rect = scene_.System<engine::UiSystem>().FrameOf(widget).Screen();
  // A widget with no area on the screen has no point to tap.
  if (rect.Empty()) return std::nullopt;
  return PointerGesture::TapScreen(rect.Center());
}

std::vector<const SpawnerBuilding*> Autoplayer::Buildings() const {
  std::vector<const SpawnerBuilding*> buildings;
  const PathCalculationController* routes = PathCalculationController::Instance;
  if (!routes) return buildings;
  // References whose object is gone are skipped here and in the store list, so the pointers
  // returned are not null. They are meant for the current decision only.
  for (const engine::Ref<SpawnPointController>& origin : routes->AllSpawnPointControllers)
    if (const SpawnPointController* trips = origin.Get())
      if (const auto* building = trips->Owner().GetComponent<SpawnerBuilding>()) {
        if (dynamic_cast<const MainStreet*>(building))
          buildings.insert(buildings.begin(), building);
        else
          buildings.push_back(building);
      }
  for (const engine::Ref<Store>& store : routes->AllStoresInScene)
    if (const Store* alive = store.Get()) buildings.push_back(alive);
  return buildings;
}

std::vector<CellIndex> Autoplayer::TownNetworkOf(const BoardSnapshot& board,
                                                 const std::vector<const SpawnerBuilding*>& buildings) const {
  return TownNetwork(board, buildings);
}

std::optional<engine::Vec2> Autoplayer::Touchable(const engine::Vec3& point) const {
  if (!camera_) return std::nullopt;
  const engine::Vec3 screen = camera_->WorldToScreenPoint(point);
  const engine::Vec2 size = scene_.System<engine::UiSystem>().ScreenSize();
  const engine::Vec2 pixel{screen.x, screen.y};
  // A depth of zero or less means the point is not in front of the camera, where its x and y would
  // mislead.
  if (screen.z <= 0.0f || pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > size.x || pixel.y > size.y) return std::nullopt;
  if (scene_.System<engine::UiSystem>().IsPointerOverUi(pixel)) return std::nullopt;
  return pixel;
}

std::optional<PointerGesture> Autoplayer::DrawOrPan(const std::vector<CellIndex>& road, bool& isPan) const {
  const std::vector<engine::Vec3> points = DragPoints(road);
  const engine::Vec2 size = scene_.System<engine::UiSystem>().ScreenSize();
  const engine::Vec2 middle = size * 0.5f;
  // The point of the road farthest from where a finger could touch it.
  std::optional<engine::Vec2> away;
  for (const engine::Vec3& point : points) {
    // The points include the overshoots, so a road whose cells are visible can still need a pan
    // when the finger would run off the edge.
    if (Touchable(point)) continue;
    const engine::Vec3 screen = camera_ ? camera_->WorldToScreenPoint(point) : engine::Vec3(0.0f);
    // Without a camera the zero vector lands here too, and the caller moves on to the next
    // building.
    if (screen.z <= 0.0f) return std::nullopt;
    const engine::Vec2 offset = engine::Vec2(screen.x, screen.y) - middle;
    if (!away || glm::length(offset) > glm::length(*away)) away = offset;
  }
  isPan = away.has_value();
  if (!isPan) return PointerGesture::DragWorld(points, kDragStep);
  // Pan: a drag across the middle of the screen that carries the board (and the far
  // end of the road with it) towards the middle.
  const engine::Vec2 step = -glm::normalize(*away) * std::min(kPanStep, glm::length(*away));
  // The drag is centred on the middle of the screen. A point 600 pixels to its right gives a step
  // of -200 in x: the finger goes from 100 right of the middle to 100 left of it. A point 80
  // pixels away moves it only 80.
  const engine::Vec2 from = middle - step * 0.5f;
  // A press that starts on a widget would go to the widget and not move the board.
  if (scene_.System<engine::UiSystem>().IsPointerOverUi(from)) return std::nullopt;
  return PointerGesture::DragScreen(from, from + step, kPanSpeed);
}

std::vector<engine::Vec3> Autoplayer::DragPoints(const std::vector<CellIndex>& road) const {
  const GridManager& grid = *GridManager::Instance;
  std::vector<engine::Vec3> points;
  // The road must not be empty and the grid must exist; ConnectABuilding has checked both by now.
  engine::Vec3 before = grid.GetGridWorldPosition(road.front().AsVec2());
  points.push_back(before);
  for (size_t i = 1; i < road.size(); ++i) {
    const engine::Vec3 centre = grid.GetGridWorldPosition(road[i].AsVec2());
    // Needs neighbouring entries to be different cells, as a zero step has no direction. With
    // centres at x 0 and 20 the finger goes 0, 27, 20, and a road of n cells gives 2n - 1 points.
    const engine::Vec3 heading = glm::normalize(centre - before);
    points.push_back(centre + heading * kOvershoot);
    points.push_back(centre);
    before = centre;
  }
  return points;
}

}  // namespace town
