#pragma once
// The path search over road cells: an A* search on the cell grid with integer costs
// (2 a straight step, 3 a diagonal one), no traffic weighting, and a fixed neighbour
// order that settles ties between equal routes. One per scene.
//
// Every search resets GCost and PreviousNode on every node and leaves GCost, HCost,
// FCost and PreviousNode on the nodes it reached; route choice compares stored routes
// by the HCost left there, so those values are part of what a search answers. A
// CLEANED cell (a deleted road that cars are still leaving) is closed to the search.
//
// Nodes are found through a box over their coordinates, what a cell's lanes allow is
// kept between searches until a lane changes (GridManager::LaneVersion), and the open
// set is a heap that breaks FCost ties towards the node that entered it first, so the
// answers are those of scanning the lists in order, only sooner. The search keeps its costs beside the
// slots and writes them on the nodes it reached when it ends; all buffers are kept
// between searches. Only searches write GCost and PreviousNode, so after the first
// search every node the last one did not reach still holds the reset values: a
// search resets just the nodes the one before it reached, and its cost follows the
// nodes it reaches rather than the size of the board.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "traffic/path_search_graph.h"
#include "traffic/path_search_heap.h"
#include "traffic/path_search_state.h"

namespace town {

class PathNode;

// A route: the nodes from the start cell to the end cell, both included.
using PathNodeList = std::vector<engine::Ref<PathNode>>;

class Pathfinding : public engine::Component {
 public:
  static inline Pathfinding* Instance = nullptr;

  // Every node of the scene, in the order the scene enumerates them. Empty until
  // the list is filled, a second after the search starts.
  const std::vector<engine::Ref<PathNode>>& AllPathNodes() const { return _allPathNodes; }
  void FillAllPathNodesList();

  // The first node of AllPathNodes at node coordinates (xValue, yValue), or null.
  PathNode* FindPathNode(int32_t xValue, int32_t yValue) const;

  // The route between two cells, or null when there is none. The answer is the one
  // result list every successful search clears and refills: copy it to keep it.
  const PathNodeList* FindPath(int32_t startNodeX, int32_t startNodeY, int32_t endNodeX, int32_t endNodeY);

  static int32_t CalculateDistanceCost(const PathNode& from, const PathNode& to);
  // The nodes reachable in one move, in the order that settles ties.
  std::vector<PathNode*> GetNeighbourList(const PathNode& currentNode);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Seconds after the start before the node list is filled: the board's nodes start
  // on the first frame and read their coordinates then.
  static constexpr float kFillDelaySeconds = 1.0f;
  engine::Routine FillAfterDelay();

  // Gives GCost and PreviousNode their reset values on every node: the first search
  // after a fill, since new nodes hold whatever they were made with.
  void ResetEveryNode();
  static void ResetScratch(PathNode& node);
  // Writes the search's costs and routes on the nodes it reached, and the reset
  // values on those the search before reached and this one did not.
  void WriteScratch(PathSearchGraph::Slot endSlot);
  void CalculatePath(PathSearchGraph::Slot endSlot);

  std::vector<engine::Ref<PathNode>> _allPathNodes;
  PathNodeList _lastPath;

  PathSearchGraph graph_;
  PathSearchState state_;
  PathSearchHeap open_;
  std::vector<PathSearchGraph::Slot> reached_;      // slots whose node this search reached
  std::vector<PathSearchGraph::Slot> lastReached_;  // and the search before
  bool resetAll_ = true;
};

}  // namespace town
