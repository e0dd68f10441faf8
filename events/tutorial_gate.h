#pragma once
// What the play controls need to know about the scripted tutorial of the first
// level: whether it is running (the level manager's tutorial flag), whether it has
// reached the step that teaches the speed button, and the way that step ends it.
// The tutorial component provides it; with none in the scene there is no tutorial.
namespace town {

class ITutorialGate {
 public:
  virtual bool IsTutorialRunning() const = 0;
  virtual bool AtSpeedUpStep() const = 0;
  // Hides the tutorial's hand over the speed button and ends the tutorial.
  virtual void FinishAtSpeedUpStep() = 0;

 protected:
  ~ITutorialGate() = default;
};

}  // namespace town
