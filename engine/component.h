#pragma once
// Behaviour attached to a scene object. The scene calls the lifecycle hooks in a
// fixed order: Awake once when the object is first active in the hierarchy,
// OnEnable/OnDisable as the component becomes live or not (object active in the
// hierarchy and component enabled), Start once before the first Update after it
// first became live, Update every frame and FixedUpdate every fixed step while live,
// OnDestroy when it goes away at the end of a frame (only if it was awake).
#include <cstdint>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& Owner() const { return *owner_; }
  // Inline: vehicles ask for their transforms many times a frame.
  Transform& GetTransform() const { return owner_->GetTransform(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Object active in the hierarchy, component enabled and not yet destroyed.
  bool IsLive() const { return live_; }
  bool Started() const { return started_; }
  // True from a Destroy call on it or its object until it is gone at the end of the frame.
  bool DestroyPending() const;
  // Names the exact class the component was added as (see KeyOf in scene.h).
  const void* TypeKey() const { return typeKey_; }

  // A component with nothing to do for a while leaves the Update pass until something
  // gives it work again: a board's thousands of idle cells then cost a frame nothing.
  // Asleep it stays live: Start, FixedUpdate, routines and OnEnable/OnDisable go on as
  // before. Waking puts it back at its creation place in the pass, so it updates in
  // the very frame it is woken if the pass has not reached that place yet. Becoming
  // live again (shown, enabled) wakes it too.
  void Sleep();
  void WakeUp();
  bool Asleep() const { return asleep_; }

  template <class T>
  T* GetComponent() const;

  // Routines owned by this component: they stop when it is destroyed or its object
  // is deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 protected:
  Component() = default;
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions tell the scene the class has no per-frame work, so it stops
  // calling them: a board of thousands of colliders and visuals costs nothing per
  // frame. Overrides never call them.
  virtual void Update();
  virtual void FixedUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  friend class GameObject;
  GameObject* owner_ = nullptr;
  uint64_t sequence_ = 0;  // creation number: the order of the per-frame hooks
  const void* typeKey_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool live_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool asleep_ = false;
  bool noUpdate_ = false;       // Update is the base version
  bool noFixedUpdate_ = false;  // FixedUpdate is the base version
};

}  // namespace engine
