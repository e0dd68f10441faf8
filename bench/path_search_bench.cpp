// Path search on real boards (cells cloned from the shipped cell template) with a
// dense random road network, from one corner of the board to the other:
//   BM_PathSearch/N           the game's search (coordinate box, kept lane bits, indexed heap)
//   BM_PathSearchReference/N  the plain search the tests prove it against (scans)
//   BM_PathSearchBoost/N      the graph library's A* on the same moves and costs
// The "allocs" counter of BM_PathSearch is heap allocations per search once warm,
// "reached" the nodes a search reaches.
//   BM_PathSearchAfterLaneChange/N  the game's search when a lane changed since the
//                             one before, so it reads the lanes of every cell it touches
// The graph library gets its graph built beforehand from the search's own moves, so
// its figure leaves out reading the cells, which the game's search does on every
// search (what occupies each cell it touches; the lanes after they change).
#include <benchmark/benchmark.h>

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/astar_search.hpp>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "board/board_services.h"
#include "board/cell_template_loader.h"
#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "engine/scene.h"
#include "tests/traffic/pathfinding_reference.h"
#include "traffic/path_node.h"
#include "traffic/path_search_graph.h"
#include "traffic/pathfinding.h"

namespace {

std::atomic<long> gAllocations{0};

}  // namespace

// Counting replacement of the global allocator. GCC, seeing the replaced new and
// delete inlined into each other, takes the malloc/free pair for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace town {
namespace {

std::shared_ptr<const engine::ObjectTemplate> CellTemplate() {
  static const auto tmpl = [] {
    const auto path = std::filesystem::path(__FILE__).parent_path().parent_path() / "content" / "templates" / "cell.json";
    std::vector<ContentError> errors;
    return LoadCellTemplate(path, errors);
  }();
  return tmpl;
}

// A board of edge N whose every cell is a road with most of its lanes and some of
// its corner curves on: many routes of nearly equal cost, the search's hardest case.
struct Board {
  engine::Scene scene;
  Pathfinding* search = nullptr;
  int edge = 0;

  explicit Board(int n) : edge(n) {
    auto* grid = &scene.CreateObject("GridManager").AddComponent<GridManager>();
    grid->SetGridPiece(CellTemplate());
    grid->InitGrid(n, n);
    search = &scene.CreateObject("Pathfinding").AddComponent<Pathfinding>();
    scene.Step(0.0f);
    search->FillAllPathNodesList();
    std::mt19937 random(static_cast<uint32_t>(n));
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const engine::Ref<GridBase>& ref : grid->AllList) {
      GridBase& cell = *ref.Get();
      cell.OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
      for (RoadSpline& lane : cell.RoadSplines) lane.IsActive = unit(random) < 0.6;
      for (RoadSpline& curve : cell.CornerRoadSplines) curve.IsActive = unit(random) < 0.2;
    }
    ++GridManager::LaneVersion;  // lanes switched by hand
  }

  std::vector<PathNode*> Nodes() const {
    std::vector<PathNode*> nodes;
    for (const engine::Ref<PathNode>& ref : search->AllPathNodes()) nodes.push_back(ref.Get());
    return nodes;
  }
};

void BM_PathSearch(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  const int32_t far = board.edge - 1;
  if (!board.search->FindPath(0, 0, far, far)) state.SkipWithError("no route on the board");
  int reached = 0;
  for (const PathNode* node : board.Nodes()) reached += node->GCost != PathSearchState::kUnreached;
  state.counters["reached"] = reached;
  long allocations = 0, searches = 0;
  for (auto _ : state) {
    const long before = gAllocations.load(std::memory_order_relaxed);
    benchmark::DoNotOptimize(board.search->FindPath(0, 0, far, far));
    allocations += gAllocations.load(std::memory_order_relaxed) - before;
    ++searches;
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(searches);
}

void BM_PathSearchAfterLaneChange(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  const int32_t far = board.edge - 1;
  if (!board.search->FindPath(0, 0, far, far)) state.SkipWithError("no route on the board");
  for (auto _ : state) {
    ++GridManager::LaneVersion;
    benchmark::DoNotOptimize(board.search->FindPath(0, 0, far, far));
  }
}

void BM_PathSearchReference(benchmark::State& state) {
  Board board(static_cast<int>(state.range(0)));
  testing::ReferencePathfinding plain(board.Nodes());
  const int32_t far = board.edge - 1;
  for (auto _ : state) benchmark::DoNotOptimize(plain.FindPath(0, 0, far, far));
}

// The same moves as a plain graph: the search's own neighbour lists, weighted by the
// same distance cost, with the same estimate to the end.
void BM_PathSearchBoost(benchmark::State& state) {
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS, boost::no_property,
                                      boost::property<boost::edge_weight_t, int32_t>>;
  using Vertex = Graph::vertex_descriptor;
  Board board(static_cast<int>(state.range(0)));
  const std::vector<PathNode*> nodes = board.Nodes();
  Graph graph(nodes.size());
  // Vertex v is the cell (v % N, v / N): the board is built row by row.
  auto vertexOf = [&](const PathNode* node) { return static_cast<Vertex>(node->Y * board.edge + node->X); };
  std::vector<int32_t> xs(nodes.size()), ys(nodes.size());
  for (std::size_t v = 0; v < nodes.size(); ++v) {
    xs[v] = static_cast<int32_t>(v) % board.edge;
    ys[v] = static_cast<int32_t>(v) / board.edge;
  }
  for (PathNode* node : nodes)
    for (PathNode* next : board.search->GetNeighbourList(*node))
      boost::add_edge(vertexOf(node), vertexOf(next), DistanceCost(node->X, node->Y, next->X, next->Y), graph);
  const Vertex start = 0, goal = static_cast<Vertex>(nodes.size() - 1);

  struct Found {};
  struct StopAtGoal : boost::default_astar_visitor {
    Vertex goal;
    explicit StopAtGoal(Vertex g) : goal(g) {}
    void examine_vertex(Vertex u, const Graph&) const {
      if (u == goal) throw Found{};
    }
  };
  struct Estimate : boost::astar_heuristic<Graph, int32_t> {
    const std::vector<int32_t>* xs;
    const std::vector<int32_t>* ys;
    Vertex goal;
    int32_t operator()(Vertex v) const { return DistanceCost((*xs)[v], (*ys)[v], (*xs)[goal], (*ys)[goal]); }
  };
  std::vector<Vertex> previous(nodes.size());
  std::vector<int32_t> cost(nodes.size()), rank(nodes.size());
  std::vector<boost::default_color_type> colour(nodes.size());
  const auto index = boost::get(boost::vertex_index, graph);
  bool reached = false;
  for (auto _ : state) {
    try {
      boost::astar_search(
          graph, start, Estimate{{}, &xs, &ys, goal},
          boost::visitor(StopAtGoal(goal))
              .predecessor_map(boost::make_iterator_property_map(previous.begin(), index))
              .distance_map(boost::make_iterator_property_map(cost.begin(), index))
              .rank_map(boost::make_iterator_property_map(rank.begin(), index))
              .color_map(boost::make_iterator_property_map(colour.begin(), index)));
    } catch (const Found&) {
      reached = true;
    }
    benchmark::DoNotOptimize(previous.data());
  }
  if (!reached) state.SkipWithError("no route on the board");
}

BENCHMARK(BM_PathSearch)->Arg(15)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchAfterLaneChange)->Arg(15)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchReference)->Arg(15)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PathSearchBoost)->Arg(15)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace town
