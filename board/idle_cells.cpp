#include "board/idle_cells.h"

#include "board/grid_base.h"
#include "engine/input.h"

namespace town {

IdleCells::IdleCells(engine::Scene& scene) : scene_(scene) {
  // Systems begin their frames in the order they were made: the input snapshot must
  // be taken before this one reads it.
  scene.System<engine::Input>();
  // Made during a frame: that frame counts as begun, touched or not.
  ReadTouches();
}

void IdleCells::ReadTouches() {
  const engine::Input* input = scene_.FindSystem<engine::Input>();
  touched_ = input && input->TouchCount() > 0;
}

void IdleCells::Add(GridBase& cell) {
  if (cell.idleIndex_ != GridBase::kNotIdle) return;
  cell.idleIndex_ = asleep_.size();
  asleep_.push_back(&cell);
}

void IdleCells::Remove(GridBase& cell) {
  const size_t at = cell.idleIndex_;
  if (at == GridBase::kNotIdle) return;
  asleep_[at] = asleep_.back();
  asleep_[at]->idleIndex_ = at;
  asleep_.pop_back();
  cell.idleIndex_ = GridBase::kNotIdle;
}

void IdleCells::BeginFrame() {
  ReadTouches();
  if (touched_) WakeAll();
}

void IdleCells::WakeAll() {
  for (GridBase* cell : asleep_) {
    cell->idleIndex_ = GridBase::kNotIdle;
    cell->WakeUp();
  }
  asleep_.clear();
}

}  // namespace town
