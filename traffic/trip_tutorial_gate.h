#pragma once
// What trip scheduling and the route stores need of the scripted tutorial of the
// first level, at the step that asks the player to connect the first store to the
// house: the step and the tutorial's first-store flag, and the way the first route
// ends that step. The tutorial component provides it; with none in the scene there
// is no tutorial and the hooks do nothing.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace town {

class TripTutorialGate {
 public:
  // The tutorial level is running and at its step DRAW_STORE_TO_HOUSE.
  virtual bool AtDrawStoreToHouseStep() const = 0;
  // The tutorial's first store has been set.
  virtual bool FirstStoreSet() const = 0;
  // The first route exists: the step becomes WAIT_STOCK_TRUCK and the
  // road-drawing hand hides (the route store switches the day clock on itself).
  virtual void FirstRouteFound() = 0;

 protected:
  ~TripTutorialGate() = default;
};

// The scene's gate, looked up once (a scene-wide lookup is too slow for every frame
// of every house) and held by weak handle to the component that provides it.
class TripTutorialLink {
 public:
  void Find(engine::Scene& scene) {
    gate_ = scene.FindFirst<TripTutorialGate>(true);
    owner_ = dynamic_cast<engine::Component*>(gate_);
  }
  TripTutorialGate* Get() const { return owner_ ? gate_ : nullptr; }

 private:
  TripTutorialGate* gate_ = nullptr;
  engine::Ref<engine::Component> owner_;
};

}  // namespace town
