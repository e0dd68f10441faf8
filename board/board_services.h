#pragma once
// What the board asks of the subsystems around it: the road-drawing touch
// interpreter, the play-state controller, junction control and road removal. Each
// interface is implemented by a scene component of the subsystem that owns the
// behaviour, which offers it to the scene's BoardServices. While one is missing, the
// board leaves out the step that needs it instead of guessing.

#include "board/service_slot.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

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

// Where the board finds those services. The component that provides one offers it
// when it wakes (GetScene().System<BoardServices>().Offer(*this, asInterface)); the
// offer lasts while that component lives, and a newer offer replaces it. Asking is
// a pointer check: cells ask every frame.
class BoardServices final : public engine::SceneSystem {
 public:
  explicit BoardServices(engine::Scene&) {}

  void Offer(engine::Component& owner, RoadDrawing& service) { drawing_.Offer(owner, service); }
  void Offer(engine::Component& owner, PlayStateSource& service) { playState_.Offer(owner, service); }
  void Offer(engine::Component& owner, JunctionControl& service) { junctions_.Offer(owner, service); }
  void Offer(engine::Component& owner, RoadRemoval& service) { removal_.Offer(owner, service); }

  RoadDrawing* Drawing() const { return drawing_.Get(); }
  PlayStateSource* PlayState() const { return playState_.Get(); }
  JunctionControl* Junctions() const { return junctions_.Get(); }
  RoadRemoval* Removal() const { return removal_.Get(); }

 private:
  ServiceSlot<RoadDrawing> drawing_;
  ServiceSlot<PlayStateSource> playState_;
  ServiceSlot<JunctionControl> junctions_;
  ServiceSlot<RoadRemoval> removal_;
};

}  // namespace town
