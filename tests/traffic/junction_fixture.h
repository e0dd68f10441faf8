#pragma once
// A small board with drawn roads and the scene's junction control, for the passing
// rules: vehicles are queued at a cell the way lane choice queues them (the chosen
// lane, the next arrival number), and the cell's permission step is run as the
// board runs it each frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/global_variables.h"
#include "services/remote_config_manager.h"
#include "tests/board/board_fixture.h"
#include "traffic/car_controller_new.h"
#include "traffic/junction_traffic_controller.h"

namespace town::testing {

// The cells the tests use, on a 6 by 6 board.
enum class Shape {
  Straight,  // (2, 2) on a road from left to right: two lanes
  Tee,       // (2, 2) where a road from the bottom meets it
  Cross,     // (2, 2) where a road from the bottom crosses it
  Diagonal,  // the corner road of the block at (3, 3) on one diagonal: two corner lanes
  XCorner,   // the same block on two crossing diagonals: a full corner crossing
};

class JunctionTest : public BoardTest {
 protected:
  using P = PointType;

  JunctionTest() {
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    control = &scene.CreateObject("JunctionTrafficController").AddComponent<JunctionTrafficController>();
    Build(6, 6);
    scene.Step(1.0f / 60.0f);  // the cells start: their path nodes learn their cells
  }
  ~JunctionTest() override { GlobalVariables::Reset(); }

  // Draws the roads of a shape and answers its cell (the corner road's lowest cell).
  GridBase& Make(Shape shape) {
    if (shape == Shape::Diagonal || shape == Shape::XCorner) {
      Entrance(3, 3, P::bottom);
      Draw({{3, 3}, {4, 4}});
      if (shape == Shape::XCorner) {
        Entrance(3, 4, P::bottom);
        Draw({{3, 4}, {4, 3}});
      }
      return Cell(3, 3);
    }
    Entrance(2, 0, P::left);
    Draw({{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}});
    if (shape != Shape::Straight) {
      Entrance(0, 2, P::bottom);
      Draw({{0, 2}, {1, 2}, {2, 2}});
      if (shape == Shape::Cross) Draw({{2, 2}, {3, 2}, {4, 2}});
    }
    return Cell(2, 2);
  }

  static const RoadSpline* ActiveLane(const std::vector<RoadSpline>& lanes, P enter, P exit) {
    for (const RoadSpline& lane : lanes)
      if (lane.IsActive && lane.EnterPoint == enter && lane.ExitPoint == exit) return &lane;
    return nullptr;
  }

  // A vehicle on its own object, as the pool hands them out.
  CarControllerNew& NewCar(const std::string& name) {
    return scene.CreateObject(name).AddComponent<CarControllerNew>();
  }

  // Queues `car` on the lane enter -> exit of the cell (its corner road when
  // isCorner) with the next arrival number, as lane choice does.
  JunctionPool& Enqueue(GridBase& cell, CarControllerNew* car, P enter, P exit, bool isCorner = false) {
    std::vector<JunctionPool>& queue = isCorner ? cell.JunctionCornerPools : cell.JunctionPools;
    const RoadSpline* lane = ActiveLane(isCorner ? cell.CornerRoadSplines : cell.RoadSplines, enter, exit);
    EXPECT_NE(lane, nullptr) << "no active lane " << PointTypeName(enter) << "-" << PointTypeName(exit);
    JunctionPool entry;
    entry.Car = car;
    entry.GridBase = &cell;
    entry.SelectedRoad = lane;
    entry.CarIndex = queue.empty() ? 1 : queue.back().CarIndex + 1;
    cell.WakeUp();  // as lane choice wakes the cell it queues at
    queue.push_back(entry);
    return queue.back();
  }

  static std::vector<bool> Permissions(const std::vector<JunctionPool>& queue) {
    std::vector<bool> canPass;
    for (const JunctionPool& entry : queue) canPass.push_back(entry.CanPass);
    return canPass;
  }

  void SetOncePassCount(int32_t count) { GlobalVariables::RemoteConfig->JunctionOncePassCount = count; }

  JunctionTrafficController* control = nullptr;
};

}  // namespace town::testing
