#pragma once
// The cells that have gone to sleep (see GridBase), and the frames in which all of
// them must run anyway.
//
// A cell sleeps while its per-frame step has nothing to do: no vehicle queued at its
// junction and no deleted road waiting for its vehicles to leave. Vehicles wake the
// cell they queue at. What the player does reaches the cells otherwise: a finger
// deletes roads and redraws half-way cells, and each cell reads that at its own turn
// in the frame. So every cell wakes in a frame with a finger (or the mouse) on the
// screen and none sleeps in it: each runs at its place through the touch and in the
// frame after it, seeing whatever the finger did after its turn, exactly as if it had
// never slept. Road removal wakes the cell it marks deleted.
#include <vector>

#include "engine/object.h"
#include "engine/scene.h"

namespace town {

class GridBase;

class IdleCells final : public engine::SceneSystem {
 public:
  explicit IdleCells(engine::Scene& scene);

  // A finger is on the screen this frame: no cell goes to sleep in it.
  bool Touched() const { return touched_; }
  // `cell` has just gone to sleep.
  void Add(GridBase& cell);
  // `cell` is being destroyed.
  void Remove(GridBase& cell);

  // Reads the frame's input snapshot, so it is made after the input system.
  void BeginFrame() override;

 private:
  void ReadTouches();
  void WakeAll();

  engine::Scene& scene_;
  // Plain pointers, read every frame: a cell leaves the list when it is destroyed. It
  // may hold cells woken since.
  std::vector<GridBase*> asleep_;
  bool touched_ = false;
};

}  // namespace town
