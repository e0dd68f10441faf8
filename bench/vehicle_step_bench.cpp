// The whole game step with many vehicles on the road, on the traffic board of
// bench/support/traffic_board.h: each iteration is one 1/60 s frame of the scene
// (junction control of every cell, every vehicle's ray, lane choice, stops and
// arrival, the pools), after the board's spawners topped the count up.
//
// Counters: vehicles on the road, the time of a frame per vehicle, vehicles sent per
// second of game time to replace arrivals, and heap allocations per frame (every
// operator new of the program is counted, and every scene object made from the object
// arena's room).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

#include "bench/support/traffic_board.h"
#include "engine/object_arena.h"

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

using town::TrafficBoard;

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
    const uint64_t before = g_allocations.load(std::memory_order_relaxed) + engine::object_arena::AllocationCount();
    sent += board.TopUp();
    board.Frame();
    allocations += g_allocations.load(std::memory_order_relaxed) + engine::object_arena::AllocationCount() - before;
    vehicleFrames += board.VehiclesOut();
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["road_cells"] = board.RoadCells();
  state.counters["target"] = board.Target();
  state.counters["vehicles"] = static_cast<double>(vehicleFrames) / frames;
  state.counters["time_per_vehicle"] =
      benchmark::Counter(static_cast<double>(vehicleFrames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // Vehicles sent to replace those that arrived (or were taken off): the traffic flows.
  state.counters["sent_per_second"] = static_cast<double>(sent) / (frames * TrafficBoard::kFrame);
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}

// {board side, vehicles per 100 road cells}: the same density from a small board to
// the 100 x 100 one, the 60 x 60 one at 1,000 vehicles, then about 5,000 vehicles on
// the 100 x 100 one, with the small board at that density beside it.
BENCHMARK(BM_GameStep)
    ->Args({20, 60})
    ->Args({60, 60})
    ->Args({60, 63})
    ->Args({100, 60})
    ->Args({20, 115})
    ->Args({100, 115})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
