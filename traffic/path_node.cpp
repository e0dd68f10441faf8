#include "traffic/path_node.h"

#include "board/grid_base.h"
#include "engine/scene.h"

namespace town {
namespace {

void Show(const engine::Ref<engine::GameObject>& marker, bool shown) {
  if (engine::GameObject* object = marker.Get()) object->SetActive(shown);
}

}  // namespace

void PathNode::SetIndicatorPaths(std::string available, std::string notAvailable) {
  availablePath_ = std::move(available);
  notAvailablePath_ = std::move(notAvailable);
}

void PathNode::Awake() {
  AvailableForSpawnIndicator = FindCellPart(GetTransform(), availablePath_);
  NotAvailableForSpawnIndicator = FindCellPart(GetTransform(), notAvailablePath_);
}

void PathNode::Start() {
  _gridBase = GetComponent<town::GridBase>();
  if (const town::GridBase* cell = _gridBase.Get()) {
    X = static_cast<int32_t>(cell->GridRowColumn.y);
    Y = static_cast<int32_t>(cell->GridRowColumn.x);
  }
  CarsOnTheNode.clear();
}

void PathNode::OnDestroy() { ++DestroyedCount; }

void PathNode::Update() {
  if (indicatorShown_) DisableAllAvailabilityIndicators();
  // Thousands of nodes, nearly all showing nothing: they cost a frame nothing asleep.
  Sleep();
}

void PathNode::EnableAvailabilityIndicator(bool isAvailable) {
  Show(AvailableForSpawnIndicator, isAvailable);
  Show(NotAvailableForSpawnIndicator, !isAvailable);
  indicatorShown_ = true;
  WakeUp();
}

void PathNode::DisableAllAvailabilityIndicators() {
  Show(AvailableForSpawnIndicator, false);
  Show(NotAvailableForSpawnIndicator, false);
  indicatorShown_ = false;
}

}  // namespace town
