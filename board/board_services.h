#pragma once
// What the board asks of the subsystems around it. Each interface is implemented by
// a scene component of the subsystem that owns the behaviour (the road-drawing touch
// interpreter, the play-state controller, junction control, road removal); the grid
// finds it in the scene by the interface (GridManager::Service). While a subsystem is
// missing, the board leaves out the step that needs it instead of guessing.
namespace town {

class GridBase;

// The road-drawing tool: the grid build lays the level's initial road through it,
// step by step, exactly as a finger drawing the road would.
class RoadDrawing {
 public:
  virtual ~RoadDrawing() = default;
  // Makes `grid` the cell the road has reached; the next step starts from it.
  virtual void SetCurrentGrid(GridBase* grid) = 0;
  // One drawing step from the current cell onto `grid`.
  virtual void ConnectNewRaod(GridBase& grid) = 0;
  // The road-network-changed event: every trip scheduler marks its routes for
  // recomputation. A diagonal link raises it as it is made.
  virtual void RaiseNewRoadCreated() = 0;
};

// The play state: cells run their per-frame step only while the level is played.
class PlayStateSource {
 public:
  virtual ~PlayStateSource() = default;
  virtual bool IsPlaying() const = 0;
};

// Junction control: grants passing permission to the vehicles queued at a cell.
class JunctionControl {
 public:
  virtual ~JunctionControl() = default;
  virtual void JunctionPassingControl(GridBase& cell) = 0;
};

// Road removal: lets a deleted road cell go once no vehicle stands on it.
class RoadRemoval {
 public:
  virtual ~RoadRemoval() = default;
  virtual void ResetRoad(GridBase& cell) = 0;
};

}  // namespace town
