// Ray casts on boards of N x N cells of 20 units with 10 box colliders per cell
// (1,000 to 400,000 colliders). The rays are vehicles' forward rays: 6 units long,
// from random points in random horizontal directions. The grid index keeps the work
// of a cast the same on every board; only the memory it reads gets colder as the
// board grows, and a cast must stay within twice its cost on the smallest board.
// BM_RaycastEveryCollider casts the same rays the way a world without the index
// would, testing every collider's shape (already read from its pose, as the world
// keeps them): what the index saves. BM_DriveAndCast is a frame of driving on the
// 50 x 50 board: each vehicle (a tree of parts with one collider) moves a little and
// casts its forward ray, so the world hears of the move and lists the collider again
// before the next vehicle's ray.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/physics_world.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace {

using namespace engine;

constexpr float kCellEdge = 20.0f;
constexpr int kCollidersPerCell = 10;
constexpr float kRayLength = 6.0f;
// Many more rays than fit a cache, so the casts really do land all over the board.
constexpr size_t kRayCount = size_t{1} << 16;
constexpr uint64_t kSeed = 20240601;

struct Board {
  explicit Board(int cellsPerSide);

  int cellsPerSide;
  Scene scene;
  std::vector<Ray> rays;
};

// Each cell is an object with ten children, like a cell template with its road pieces,
// each child a box standing on the ground somewhere in the cell at some yaw.
Board::Board(int side) : cellsPerSide(side) {
  Random random(kSeed);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      GameObject& cell = scene.CreateObject("Cell");
      cell.GetTransform().SetPosition({j * kCellEdge, 0.0f, i * kCellEdge});
      for (int k = 0; k < kCollidersPerCell; ++k) {
        GameObject& piece = scene.CreateObject("Piece", &cell.GetTransform());
        const Vec3 size{random.Range(0.5f, 4.0f), random.Range(0.5f, 3.0f), random.Range(0.5f, 4.0f)};
        piece.GetTransform().SetLocalPose(
            {random.Range(2.0f, kCellEdge - 2.0f), size.y * 0.5f, random.Range(2.0f, kCellEdge - 2.0f)},
            EulerDegrees(0.0f, random.Range(0.0f, 360.0f), 0.0f));
        piece.AddComponent<BoxCollider>().SetSize(size);
      }
    }
  const float boardEdge = side * kCellEdge;
  rays.reserve(kRayCount);
  for (size_t r = 0; r < kRayCount; ++r) {
    const float yaw = random.Range(0.0f, 2.0f * kPi);
    rays.push_back(Ray{{random.Range(0.0f, boardEdge), random.Range(0.2f, 2.0f), random.Range(0.0f, boardEdge)},
                       {std::sin(yaw), 0.0f, std::cos(yaw)}});
  }
  // The first query lists every collider on the grid: that is set-up, not casting.
  scene.System<PhysicsWorld>().Raycast(rays.front(), kRayLength);
}

// One board at a time: the biggest holds 440,000 objects.
Board& BoardOfSide(int side) {
  static std::unique_ptr<Board> board;
  if (!board || board->cellsPerSide != side) {
    board.reset();
    board = std::make_unique<Board>(side);
  }
  return *board;
}

void ReportBoard(benchmark::State& state, PhysicsWorld& world, int64_t hits) {
  state.counters["colliders"] = world.ColliderCount();
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_RaycastNearest(benchmark::State& state) {
  Board& board = BoardOfSide(static_cast<int>(state.range(0)));
  PhysicsWorld& world = board.scene.System<PhysicsWorld>();
  size_t next = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    const std::optional<RaycastHit> hit = world.Raycast(board.rays[next], kRayLength);
    benchmark::DoNotOptimize(hit);
    hits += hit.has_value();
    next = (next + 1) % kRayCount;
  }
  ReportBoard(state, world, hits);
}

void BM_RaycastAll(benchmark::State& state) {
  Board& board = BoardOfSide(static_cast<int>(state.range(0)));
  PhysicsWorld& world = board.scene.System<PhysicsWorld>();
  size_t next = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    const std::vector<RaycastHit> all = world.RaycastAll(board.rays[next], kRayLength);
    benchmark::DoNotOptimize(all.data());
    hits += !all.empty();
    next = (next + 1) % kRayCount;
  }
  ReportBoard(state, world, hits);
}

// The nearest hit found by testing every collider: the cost the grid index avoids.
void BM_RaycastEveryCollider(benchmark::State& state) {
  Board& board = BoardOfSide(static_cast<int>(state.range(0)));
  std::vector<WorldShape> shapes;
  for (const Collider* collider : board.scene.FindAll<Collider>()) shapes.push_back(collider->ComputeWorldShape());
  size_t next = 0;
  int64_t hits = 0;
  for (auto _ : state) {
    const Ray& ray = board.rays[next];
    float nearest = kRayLength;
    bool hit = false;
    for (const WorldShape& shape : shapes)
      if (const std::optional<ShapeHit> h = IntersectRay(shape, ray, nearest)) {
        nearest = h->distance;
        hit = true;
      }
    benchmark::DoNotOptimize(nearest);
    hits += hit;
    next = (next + 1) % kRayCount;
  }
  state.counters["colliders"] = static_cast<double>(shapes.size());
  state.counters["hit_rate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

// A vehicle as the game builds one: a root that drives, a model under it, the body
// with the collider and a dozen parts without one (wheels, icons, markers).
struct Vehicle {
  Transform* root = nullptr;
  Vec3 position{0.0f};
  Vec3 heading{0.0f};
  std::vector<RaycastHit> hits;
};

constexpr int kPartsPerVehicle = 14;
constexpr float kStepPerFrame = 0.25f;  // 15 units a second

std::vector<Vehicle> PlaceVehicles(Board& board, int count) {
  Random random(kSeed + 1);
  const float edge = board.cellsPerSide * kCellEdge;
  std::vector<Vehicle> vehicles(static_cast<size_t>(count));
  for (Vehicle& v : vehicles) {
    GameObject& root = board.scene.CreateObject("Vehicle");
    GameObject& model = board.scene.CreateObject("Model", &root.GetTransform());
    GameObject& body = board.scene.CreateObject("Body", &model.GetTransform());
    body.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    body.AddComponent<BoxCollider>().SetSize({2.0f, 1.5f, 4.0f});
    for (int k = 0; k < kPartsPerVehicle; ++k) board.scene.CreateObject("Part", &model.GetTransform());
    const float yaw = random.Range(0.0f, 2.0f * kPi);
    v.root = &root.GetTransform();
    v.position = {random.Range(0.0f, edge), 0.0f, random.Range(0.0f, edge)};
    v.heading = {std::sin(yaw), 0.0f, std::cos(yaw)};
    v.root->SetPose(v.position, LookRotation(v.heading));
  }
  return vehicles;
}

void BM_DriveAndCast(benchmark::State& state) {
  Board& board = BoardOfSide(50);
  PhysicsWorld& world = board.scene.System<PhysicsWorld>();
  std::vector<Vehicle> vehicles = PlaceVehicles(board, static_cast<int>(state.range(0)));
  const float edge = board.cellsPerSide * kCellEdge;
  int64_t hits = 0;
  for (auto _ : state) {
    for (Vehicle& v : vehicles) {
      v.position += v.heading * kStepPerFrame;
      if (v.position.x < 0.0f || v.position.x > edge || v.position.z < 0.0f || v.position.z > edge) v.heading = -v.heading;
      v.root->SetPosition(v.position);
      world.RaycastAll(Ray{v.position + Vec3{0.0f, 1.0f, 0.0f}, v.heading}, v.hits, kRayLength);
      hits += static_cast<int64_t>(v.hits.size());
    }
  }
  state.counters["vehicles"] = static_cast<double>(vehicles.size());
  state.counters["time_per_vehicle"] = benchmark::Counter(static_cast<double>(state.iterations() * vehicles.size()),
                                                          benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["hits_per_ray"] = static_cast<double>(hits) / static_cast<double>(state.iterations() * vehicles.size());
  for (Vehicle& v : vehicles) board.scene.Destroy(v.root->Owner());
  board.scene.Step(0.0f);  // the board is shared with the other benchmarks
}

BENCHMARK(BM_RaycastNearest)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_RaycastAll)->Arg(10)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kNanosecond);
// Testing everything grows with the board, so the biggest boards are left out.
BENCHMARK(BM_RaycastEveryCollider)->Arg(10)->Arg(50)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_DriveAndCast)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
