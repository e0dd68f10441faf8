/*
 * Builds a board of crossing two-way roads with an entrance at both ends of each, then keeps it
 * filled with vehicles up to a target set by density. The constructor works in stages that depend
 * on each other: globals, scene objects, grid, entrances and roads, spawners, routes, and last the
 * frames that fill the board. Afterwards a caller alternates TopUp, which sends vehicles out along
 * the stored routes, with Frame, which moves the scene on. Both use the count kept by the traffic
 * controller, so arrivals make room for new departures.
 */
#include "bench/support/traffic_board.h"

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "board/board_services.h"
#include "board/cell_template_loader.h"
#include "board/double_way.h"
#include "board/grid_manager.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/spline.h"
#include "persistence/game_data.h"
#include "services/remote_config_manager.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/pathfinding.h"
#include "traffic/pooling_manager.h"
#include "traffic/scene_random.h"
#include "traffic/vehicle_template_loader.h"

namespace town {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr int kRoadSpacing = 4;  // a road every fourth row and column
constexpr int kFirstRoad = 2;
// An upper limit: draws that give no usable route are dropped, not repeated.
constexpr int kRoutesPerEntrance = 4;
// Fixed, so that the random draws start from the same state on every run.
constexpr uint64_t kSeed = 20261223;
// Sending vehicles out stops after this long even if the board never fills.
constexpr int kMaxFillFrames = 60 * 240;
constexpr int kSettleFrames = 120;

// Climbs from bench/support/traffic_board.cpp through support and bench to the folder that holds
// content.
std::filesystem::path Templates() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "templates";
}

// Never returns null: a failed load throws with the first error's message, if there is one, so
// callers can use the result unchecked.
template <class Load>
std::shared_ptr<const engine::ObjectTemplate> LoadOrThrow(Load load, const std::string& file) {
  std::vector<ContentError> errors;
  auto loaded = load(Templates() / file, errors);
  if (!loaded) throw std::runtime_error("cannot load " + file + (errors.empty() ? "" : ": " + errors[0].Message()));
  return loaded;
}

// PointType::none matches any side, so one call can fix just the entry or just the exit. Lanes
// without a spline are passed over, which lets Equip evaluate the result without a further check.
// The pointer refers into the cell's own lane list.
const RoadSpline* ActiveLane(const GridBase& cell, PointType enter, PointType exit) {
  for (const RoadSpline& lane : cell.RoadSplines)
    if (lane.IsActive && lane.Spline && (enter == PointType::none || lane.EnterPoint == enter) &&
        (exit == PointType::none || lane.ExitPoint == exit))
      return &lane;
  return nullptr;
}

}  // namespace

TrafficBoard::TrafficBoard(int side, int vehiclesPer100Cells) : random_(kSeed), side_(side) {
  // These globals are shared by the whole process, so they are renewed before any scene object is
  // made, and two boards cannot be alive together.
  GlobalVariables::Reset();
  GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
  GlobalVariables::GameData = std::make_shared<GameData>();
  RemoteConfigManager& tuning = *GlobalVariables::RemoteConfig;
  // The colour caps of houses would hold the count far below the density asked for.
  tuning.CarCountGrocery = tuning.CarCountClothes = tuning.CarCountElectronic = 1 << 20;
  scene_.System<engine::PhysicsWorld>();
  scene_.System<SceneRandom>().Use(random_);

  traffic_ = &scene_.CreateObject("TrafficController").AddComponent<TrafficController>(prefs_);
  traffic_->playerState = TrafficController::PlayerState::play;
  scene_.CreateObject("DayManagement").AddComponent<DayManagement>().IsTimeActivate = true;
  scene_.CreateObject("JunctionTrafficController").AddComponent<JunctionTrafficController>();
  scene_.CreateObject("Happiness").AddComponent<HappinesController>().FillBarCurrentCount = 100.0f;
  scene_.CreateObject("DataManager").AddComponent<DataManager>();
  scene_.CreateObject("LevelManager").AddComponent<LevelManager>(std::vector<LevelPatternData>{}, &log_);
  scene_.CreateObject("PoolingManager")
      .AddComponent<PoolingManager>(std::vector<PoolingManager::PoolObject>{
          {.key = PoolingManager::kCarKey, .objectTemplate = *LoadOrThrow(LoadVehicleTemplate, "car.json")},
          {.key = PoolingManager::kTruckKey, .objectTemplate = *LoadOrThrow(LoadVehicleTemplate, "truck.json")},
          {.key = PoolingManager::kEarnMoneyKey, .objectTemplate = *LoadOrThrow(LoadLabelTemplate, "earn_money.json")}});

  grid_ = &scene_.CreateObject("GridManager").AddComponent<GridManager>(&log_);
  grid_->SetGridPiece(LoadOrThrow(LoadCellTemplate, "cell.json"));
  drawing_ = &scene_.CreateObject("DoubleWay").AddComponent<DoubleWay>();
  grid_->InitGrid(side, side);
  auto& search = scene_.CreateObject("Pathfinding").AddComponent<Pathfinding>();
  Frame();  // the cells start: their path nodes learn their cells

  // With side 60 the roads lie at 2, 6, ... 58, fifteen each way, so none runs along the board's
  // edge, where the crossing roads have their entrances. Both ends are marked as entrances before
  // the stroke passes over them.
  for (int i = kFirstRoad; i < side; i += kRoadSpacing) {
    AddEntrance(i, 0, PointType::left);
    AddEntrance(i, side - 1, PointType::right);
    std::vector<std::pair<int, int>> road;
    for (int j = 0; j < side; ++j) road.emplace_back(i, j);
    DrawRoad(road);
  }
  for (int j = kFirstRoad; j < side; j += kRoadSpacing) {
    AddEntrance(0, j, PointType::bottom);
    AddEntrance(side - 1, j, PointType::top);
    std::vector<std::pair<int, int>> road;
    for (int i = 0; i < side; ++i) road.emplace_back(i, j);
    DrawRoad(road);
  }
  // Counted once all strokes are drawn, so a crossing counts as one cell. Side 60 gives at most 15
  // * 60 * 2 - 225 = 1575 road cells.
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) roadCells_ += ActiveSplineCount(Cell(i, j).RoadSplines) > 0;
  // Whole-number division rounds down: 1575 cells at density 6 give 94 vehicles, at 63 they give
  // 992.
  target_ = roadCells_ * vehiclesPer100Cells / 100;

  // Equip needs the finished lanes, and FindRoutes needs both the target points made here and the
  // filled node list.
  for (Entrance& entrance : entrances_) Equip(entrance);
  search.FillAllPathNodesList();
  // A separate generator, so choosing routes takes no draws from random_.
  engine::Random routeRandom(kSeed + 1);
  FindRoutes(routeRandom);
  Frame();  // the spawners start

  for (int frame = 0; frame < kMaxFillFrames && VehiclesOut() < target_; ++frame) {
    TopUp();
    Frame();
  }
  // Topping up goes on here, so traffic settles without thinning out as vehicles arrive.
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    TopUp();
    Frame();
  }
}

// Clears the globals whichever board set them. An old board must therefore be destroyed before its
// successor is built, or it would wipe the new one's settings.
TrafficBoard::~TrafficBoard() { GlobalVariables::Reset(); }

int TrafficBoard::VehiclesOut() const { return traffic_->TOTALCARCOUNT; }

// The result is dereferenced unchecked, so both indices must lie on the board.
GridBase& TrafficBoard::Cell(int i, int j) const { return *grid_->GetGridBaseAtIndex(Vec2(i, j)); }

// One stroke of the road tool over the cells in order.
void TrafficBoard::DrawRoad(const std::vector<std::pair<int, int>>& cells) {
  // Forgets the previous stroke's last cell, so this road starts afresh. The list must not be
  // empty, and its cells should follow one another on the board.
  drawing_->BeforeGrid = engine::Ref<GridBase>();
  drawing_->SetCurrentGrid(&Cell(cells.front().first, cells.front().second));
  for (size_t k = 1; k < cells.size(); ++k) drawing_->ConnectNewRaod(Cell(cells[k].first, cells[k].second));
}

// A building's entrance as placement leaves it: a half-way cell facing the building,
// whose path node ends routes on the building's side.
void TrafficBoard::AddEntrance(int i, int j, PointType side) {
  grid_->SetGridOccupied(Vec2(i, j), GridOccuiedTypes::HALF_WAY_ROAD);
  GridBase& cell = Cell(i, j);
  cell.EnterPoint = side;
  cell.GetPathNode()->NodeExitPoint = side;
  Entrance& entrance = entrances_.emplace_back();
  entrance.cell = &cell;
  entrance.side = side;
}

// The building's side of an entrance: its spawner's exit curve runs 10 units from the
// building onto the start of the lane entering by that side, and its arrival collider
// stands 2 units before the end of the lane leaving by it, as on a building.
void TrafficBoard::Equip(Entrance& entrance) {
  const RoadSpline* in = ActiveLane(*entrance.cell, entrance.side, PointType::none);
  const RoadSpline* out = ActiveLane(*entrance.cell, PointType::none, entrance.side);
  if (!in || !out) throw std::runtime_error("an entrance without its lanes");
  const Vec3 centre = entrance.cell->GetTransform().Position();
  const Vec3 laneStart = in->Spline->EvaluatePosition(0.0f);
  // The direction is flattened and snapped to the stronger axis, because a lane starts off the
  // cell's middle line. An offset of (-10, 0, 2.5) becomes (-1, 0, 0).
  Vec3 outward = laneStart - centre;
  outward.y = 0.0f;
  outward = std::abs(outward.x) > std::abs(outward.z) ? Vec3(outward.x > 0 ? 1 : -1, 0, 0)
                                                       : Vec3(0, 0, outward.z > 0 ? 1 : -1);

  engine::GameObject& building = scene_.CreateObject("Building");
  entrance.point = &scene_.CreateObject("TargetPoint", &building.GetTransform());
  engine::GameObject& spawnerObject = scene_.CreateObject("CarSpawner", &building.GetTransform());
  engine::GameObject& curve = scene_.CreateObject("ExitCurve", &spawnerObject.GetTransform());
  // Three evenly spaced points in a straight line, ending exactly where the lane begins.
  const Vec3 exitStart = laneStart + 10.0f * outward;
  curve.AddComponent<engine::Spline>().SetControlPoints({exitStart, (exitStart + laneStart) * 0.5f, laneStart});
  scene_.CreateObject("ExitPoint", &spawnerObject.GetTransform()).GetTransform().SetPosition(exitStart);
  entrance.spawner = &spawnerObject.AddComponent<CarSpawner>();
  entrance.spawner->SetSplinePath("ExitCurve");

  engine::GameObject& arrival = scene_.CreateObject("Arrival", &building.GetTransform());
  arrival.SetTag("Kill");
  // Subtracting moves back into the cell: a lane ending at x = -10 with outward (-1, 0, 0) puts
  // the collider at x = -8. Being 3 units wide, it covers 0.5 to 3.5 units before the lane's end.
  arrival.GetTransform().SetPosition(out->Spline->EvaluatePosition(1.0f) - 2.0f * outward);
  auto& box = arrival.AddComponent<engine::BoxCollider>();
  box.SetCenter({0.0f, 2.0f, 0.0f});
  box.SetSize({3.0f, 4.0f, 3.0f});
  box.isTrigger = true;
}

// An entrance may end up with fewer than four routes, or none, since drawing itself or an
// unreachable target uses up a try. The same target can also come up twice. Routes and targets
// grow together, so one index serves both.
void TrafficBoard::FindRoutes(engine::Random& random) {
  Pathfinding& search = *Pathfinding::Instance;
  const int count = static_cast<int>(entrances_.size());
  for (Entrance& from : entrances_)
    for (int r = 0; r < kRoutesPerEntrance; ++r) {
      const Entrance& to = entrances_[static_cast<size_t>(random.Range(0, count))];
      if (&to == &from) continue;
      const PathNode& a = *from.cell->GetPathNode();
      const PathNode& b = *to.cell->GetPathNode();
      if (const PathNodeList* route = search.FindPath(a.X, a.Y, b.X, b.Y)) {
        from.routes.push_back(*route);
        from.targets.push_back(to.point);
      }
    }
}

// Tries each entrance at most once per call and returns how many vehicles left. The turn moves on
// before the attempt, so a blocked entrance cannot hold up the others, and the next call resumes
// where this one stopped.
int TrafficBoard::TopUp() {
  int sent = 0;
  for (size_t tries = 0; tries < entrances_.size() && VehiclesOut() < target_; ++tries) {
    Entrance& entrance = entrances_[nextEntrance_];
    nextEntrance_ = (nextEntrance_ + 1) % entrances_.size();
    if (entrance.routes.empty()) continue;
    const size_t r = entrance.nextRoute;
    if (entrance.spawner->SpawnCar(entrance.routes[r], entrance.point, entrance.targets[r], SpawnerColors::BLUE, false,
                                   false)) {
      // Advances only after a successful send, so a refused route is tried again on the entrance's
      // next turn.
      entrance.nextRoute = (r + 1) % entrance.routes.size();
      ++sent;
    }
  }
  return sent;
}

}  // namespace town
