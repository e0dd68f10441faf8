#pragma once
// A square board full of traffic for the benchmarks. It gets a grid of two-way roads
// (one every fourth row and column, drawn by the road tool's own drawing step), every
// road end an entrance with a vehicle spawner and an arrival collider like a
// building's. Vehicles are sent on routes found by the path search until the board
// holds the density asked for (vehicles per 100 road cells); then each Frame() is one
// 1/60 s frame of the scene: junction control of every cell, every vehicle's ray, lane
// choice, stops and arrival, the pools. TopUp() keeps the count up as vehicles
// arrive, as the houses would.
#include <vector>

#include "board/grid_base.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "traffic/path_node.h"
#include "traffic/pathfinding.h"

namespace town {

class CarSpawner;
class DoubleWay;
class GridManager;
class TrafficController;

class TrafficBoard {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Throws std::runtime_error when the vehicle or cell templates cannot be loaded.
  TrafficBoard(int side, int vehiclesPer100Cells);
  ~TrafficBoard();
  TrafficBoard(const TrafficBoard&) = delete;
  TrafficBoard& operator=(const TrafficBoard&) = delete;

  int VehiclesOut() const;
  int Target() const { return target_; }
  int RoadCells() const { return roadCells_; }
  int Side() const { return side_; }
  // Sends vehicles from the entrances, each in turn, until the count is back up;
  // answers how many were sent.
  int TopUp();
  void Frame() { scene_.Step(kFrame); }
  // The renderer's benchmark adds a camera and reads the visuals.
  engine::Scene& GetScene() { return scene_; }

 private:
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

  GridBase& Cell(int i, int j) const;
  void DrawRoad(const std::vector<std::pair<int, int>>& cells);
  void AddEntrance(int i, int j, PointType side);
  void Equip(Entrance& entrance);
  void FindRoutes(engine::Random& random);

  engine::Scene scene_;
  engine::Log log_;
  engine::Prefs prefs_;
  engine::Random random_;
  GridManager* grid_ = nullptr;
  DoubleWay* drawing_ = nullptr;
  TrafficController* traffic_ = nullptr;
  std::vector<Entrance> entrances_;
  size_t nextEntrance_ = 0;
  int side_ = 0;
  int roadCells_ = 0;
  int target_ = 0;
};

}  // namespace town
