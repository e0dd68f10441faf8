// The whole game step with many vehicles on the road. A square board gets a grid of
// two-way roads (one every fourth row and column, drawn by the road tool's own drawing
// step), every road end an entrance with a vehicle spawner and an arrival collider like
// a building's. Vehicles are sent on routes found by the path search until the board
// holds the density asked for (vehicles per 100 road cells); then each iteration is
// one 1/60 s frame of the scene: junction control of every cell, every vehicle's ray,
// lane choice, stops and arrival, the pools. Spawners keep the count up as vehicles
// arrive, as the houses would.
//
// Counters: vehicles on the road, the time of a frame per vehicle, vehicles sent per
// second of game time to replace arrivals, and heap allocations per frame (every
// operator new of the program is counted).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_services.h"
#include "board/cell_template_loader.h"
#include "board/double_way.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/collider.h"
#include "engine/log.h"
#include "engine/physics_world.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/spline.h"
#include "persistence/game_data.h"
#include "services/remote_config_manager.h"
#include "traffic/car_controller_new.h"
#include "traffic/car_spawner.h"
#include "traffic/junction_traffic_controller.h"
#include "traffic/path_node.h"
#include "traffic/pathfinding.h"
#include "traffic/pooling_manager.h"
#include "traffic/scene_random.h"
#include "traffic/vehicle_template_loader.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

}  // namespace

// Every allocation of the program is counted, so a frame that allocates shows.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// The compiler cannot see that these pair with the operator new above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using namespace town;
using engine::Vec2;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRoadSpacing = 4;  // a road every fourth row and column
constexpr int kFirstRoad = 2;
constexpr int kRoutesPerEntrance = 4;
constexpr uint64_t kSeed = 20261223;
// Sending vehicles out stops after this long even if the board never fills.
constexpr int kMaxFillFrames = 60 * 240;
constexpr int kSettleFrames = 120;

std::filesystem::path Templates() {
  return std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "templates";
}

template <class Load>
std::shared_ptr<const engine::ObjectTemplate> LoadOrThrow(Load load, const std::string& file) {
  std::vector<ContentError> errors;
  auto loaded = load(Templates() / file, errors);
  if (!loaded) throw std::runtime_error("cannot load " + file + (errors.empty() ? "" : ": " + errors[0].Message()));
  return loaded;
}

// A road end: the half-way cell a building would stand at, with its spawner, its
// arrival collider and its routes to other ends.
struct Entrance {
  GridBase* cell = nullptr;
  PointType side = PointType::none;
  CarSpawner* spawner = nullptr;
  engine::GameObject* point = nullptr;  // the building's target point
  std::vector<PathNodeList> routes;
  std::vector<engine::GameObject*> targets;
  size_t nextRoute = 0;
};

class TrafficBoard {
 public:
  TrafficBoard(int side, int vehiclesPer100Cells);
  ~TrafficBoard() { GlobalVariables::Reset(); }

  int VehiclesOut() const { return traffic_->TOTALCARCOUNT; }
  int Target() const { return target_; }
  int RoadCells() const { return roadCells_; }
  // Sends vehicles from the entrances, each in turn, until the count is back up;
  // answers how many were sent.
  int TopUp();
  void Frame() { scene_.Step(kFrame); }

 private:
  GridBase& Cell(int i, int j) const { return *grid_->GetGridBaseAtIndex(Vec2(i, j)); }
  void DrawRoad(const std::vector<std::pair<int, int>>& cells);
  void AddEntrance(int i, int j, PointType side);
  void Equip(Entrance& entrance);
  void FindRoutes(engine::Random& random);

  engine::Scene scene_;
  engine::Log log_;
  engine::Prefs prefs_;
  engine::Random random_{kSeed};
  GridManager* grid_ = nullptr;
  DoubleWay* drawing_ = nullptr;
  TrafficController* traffic_ = nullptr;
  std::vector<Entrance> entrances_;
  size_t nextEntrance_ = 0;
  int roadCells_ = 0;
  int target_ = 0;
};

TrafficBoard::TrafficBoard(int side, int vehiclesPer100Cells) {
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
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) roadCells_ += ActiveSplineCount(Cell(i, j).RoadSplines) > 0;
  target_ = roadCells_ * vehiclesPer100Cells / 100;

  for (Entrance& entrance : entrances_) Equip(entrance);
  search.FillAllPathNodesList();
  engine::Random routeRandom(kSeed + 1);
  FindRoutes(routeRandom);
  Frame();  // the spawners start

  for (int frame = 0; frame < kMaxFillFrames && VehiclesOut() < target_; ++frame) {
    TopUp();
    Frame();
  }
  for (int frame = 0; frame < kSettleFrames; ++frame) {
    TopUp();
    Frame();
  }
}

// One stroke of the road tool over the cells in order.
void TrafficBoard::DrawRoad(const std::vector<std::pair<int, int>>& cells) {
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

const RoadSpline* ActiveLane(const GridBase& cell, PointType enter, PointType exit) {
  for (const RoadSpline& lane : cell.RoadSplines)
    if (lane.IsActive && lane.Spline && (enter == PointType::none || lane.EnterPoint == enter) &&
        (exit == PointType::none || lane.ExitPoint == exit))
      return &lane;
  return nullptr;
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
  Vec3 outward = laneStart - centre;
  outward.y = 0.0f;
  outward = std::abs(outward.x) > std::abs(outward.z) ? Vec3(outward.x > 0 ? 1 : -1, 0, 0)
                                                       : Vec3(0, 0, outward.z > 0 ? 1 : -1);

  engine::GameObject& building = scene_.CreateObject("Building");
  entrance.point = &scene_.CreateObject("TargetPoint", &building.GetTransform());
  engine::GameObject& spawnerObject = scene_.CreateObject("CarSpawner", &building.GetTransform());
  engine::GameObject& curve = scene_.CreateObject("ExitCurve", &spawnerObject.GetTransform());
  const Vec3 exitStart = laneStart + 10.0f * outward;
  curve.AddComponent<engine::Spline>().SetControlPoints({exitStart, (exitStart + laneStart) * 0.5f, laneStart});
  scene_.CreateObject("ExitPoint", &spawnerObject.GetTransform()).GetTransform().SetPosition(exitStart);
  entrance.spawner = &spawnerObject.AddComponent<CarSpawner>();
  entrance.spawner->SetSplinePath("ExitCurve");

  engine::GameObject& arrival = scene_.CreateObject("Arrival", &building.GetTransform());
  arrival.SetTag("Kill");
  arrival.GetTransform().SetPosition(out->Spline->EvaluatePosition(1.0f) - 2.0f * outward);
  auto& box = arrival.AddComponent<engine::BoxCollider>();
  box.SetCenter({0.0f, 2.0f, 0.0f});
  box.SetSize({3.0f, 4.0f, 3.0f});
  box.isTrigger = true;
}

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

int TrafficBoard::TopUp() {
  int sent = 0;
  for (size_t tries = 0; tries < entrances_.size() && VehiclesOut() < target_; ++tries) {
    Entrance& entrance = entrances_[nextEntrance_];
    nextEntrance_ = (nextEntrance_ + 1) % entrances_.size();
    if (entrance.routes.empty()) continue;
    const size_t r = entrance.nextRoute;
    if (entrance.spawner->SpawnCar(entrance.routes[r], entrance.point, entrance.targets[r], SpawnerColors::BLUE, false,
                                   false)) {
      entrance.nextRoute = (r + 1) % entrance.routes.size();
      ++sent;
    }
  }
  return sent;
}

// One board at a time: the scenes are big.
TrafficBoard& BoardFor(int side, int density) {
  static std::unique_ptr<TrafficBoard> board;
  static std::pair<int, int> made{0, 0};
  if (!board || made != std::pair{side, density}) {
    board.reset();
    board = std::make_unique<TrafficBoard>(side, density);
    made = {side, density};
  }
  return *board;
}

void BM_GameStep(benchmark::State& state) {
  TrafficBoard& board = BoardFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int64_t vehicleFrames = 0;
  int64_t sent = 0;
  uint64_t allocations = 0;
  for (auto _ : state) {
    const uint64_t before = g_allocations.load(std::memory_order_relaxed);
    sent += board.TopUp();
    board.Frame();
    allocations += g_allocations.load(std::memory_order_relaxed) - before;
    vehicleFrames += board.VehiclesOut();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["road_cells"] = board.RoadCells();
  state.counters["target"] = board.Target();
  state.counters["vehicles"] = static_cast<double>(vehicleFrames) / frames;
  state.counters["time_per_vehicle"] =
      benchmark::Counter(static_cast<double>(vehicleFrames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Vehicles sent to replace those that arrived (or were taken off): the traffic flows.
  state.counters["sent_per_second"] = static_cast<double>(sent) / (frames * kFrame);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// {board side, vehicles per 100 road cells}: the same density from a small board to
// the 100 x 100 one, then the 100 x 100 one at about 5,000 vehicles.
BENCHMARK(BM_GameStep)
    ->Args({20, 60})
    ->Args({60, 60})
    ->Args({100, 60})
    ->Args({100, 115})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
