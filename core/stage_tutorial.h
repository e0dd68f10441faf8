#pragma once
// What the level stages and the house counter need to know about the scripted
// tutorial of the first level: whether houses may arrive yet, the steps at which a
// stage nudges the tutorial on, and the prompts it starts. The tutorial component
// implements it; the stages look for it in the scene, and with none there the
// tutorial level runs its stages like any other level.
#include <cstdint>

namespace town {

class StageTutorial {
 public:
  // The tutorial steps the stages look at; every other step reads OTHER.
  enum class Step : std::uint8_t { OTHER, DRAW_HOUSE_TO_STORE, DRAW_STORE_TO_HOUSE, SELECT_CLOTHES };

  // Stages run and the house counter counts only while this is true.
  virtual bool CanAddHouse() const = 0;
  virtual Step CurrentStep() const = 0;
  // The grocery-upgrade prompt, started when a long stage begins its wait.
  virtual void SetGroceryUpdate() = 0;
  // Houses the tutorial has seen arrive; a stage entered at the drawing steps adds one.
  virtual int CreatedHouseCount() const = 0;
  virtual void AddCreatedHouse() = 0;
  virtual void StartGroceryUpgradeRoutine() = 0;
  virtual void StartDrawHouseToRoadRoutine() = 0;

 protected:
  ~StageTutorial() = default;
};

}  // namespace town
