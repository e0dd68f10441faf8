#pragma once
// The path-graph node of a board cell, on the same object as its GridBase. It holds
// the cell's coordinates in node form (X is the cell's second index, Y its first),
// the scratch values the path search leaves on it, the vehicles standing on the cell,
// the side a building's half-way cell faces, and the placement markers.
#include <cstdint>
#include <string>
#include <vector>

#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace town {

class CarControllerNew;
class GridBase;

class PathNode : public engine::Component {
 public:
  // Grows each time a node that has woken is destroyed, in any scene: the path search
  // keeps node addresses between searches for as long as it stays the same.
  static inline uint64_t DestroyedCount = 0;

  // The cell of this node.
  town::GridBase* GridBase() const { return _gridBase.Get(); }

  int32_t X = 0;  // the cell's GridRowColumn.y, from when the node starts
  int32_t Y = 0;  // the cell's GridRowColumn.x

  // Search scratch shared by all searches. Each search resets GCost and PreviousNode
  // on every node; HCost and FCost keep what the last search that reached the node
  // wrote, and route assignment compares stored routes by them. Only the search
  // (traffic/pathfinding.h) writes GCost and PreviousNode: it resets just the nodes
  // its previous search reached, since every other node still holds the reset values.
  int32_t GCost = 0;
  int32_t HCost = 0;
  int32_t FCost = 0;
  engine::Ref<PathNode> PreviousNode;

  // Vehicles registered as standing on this cell.
  std::vector<engine::Ref<CarControllerNew>> CarsOnTheNode;
  // On a building's half-way cell: the side facing the building.
  town::PointType NodeExitPoint = town::PointType::none;
  // The last placement check on this cell found it free.
  bool AvailableForSpawn = false;
  engine::Ref<engine::GameObject> AvailableForSpawnIndicator;
  engine::Ref<engine::GameObject> NotAvailableForSpawnIndicator;

  // Paths below the cell's object of the two markers, named by the cell template.
  void SetIndicatorPaths(std::string available, std::string notAvailable);

  // Shows the free marker and hides the blocked one, or the reverse.
  void EnableAvailabilityIndicator(bool isAvailable);
  void DisableAllAvailabilityIndicators();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Both markers go every frame: one stays visible only in frames in which the
  // placement check shows it again. With no marker shown the node sleeps, and
  // showing one wakes it.
  void Update() override;

 private:
  engine::Ref<town::GridBase> _gridBase;
  std::string availablePath_;
  std::string notAvailablePath_;
  bool indicatorShown_ = false;
};

}  // namespace town
