#pragma once
// What the upgrade panel asks of the scripted tutorial of the first level: the step
// in which a tap on a store may open the panel, the hands that point at the speed
// track, the close button and the road, the count of the panel steps done, and the
// move on to the speed-up step. The tutorial component implements it; the panel
// finds it in the scene (only in the tutorial level) and, with none there, the
// tutorial level's panel opens and closes like any other level's.
#include <cstdint>

namespace town {

class UpgradeTutorial {
 public:
  // The tutorial steps the panel looks at; every other step reads OTHER.
  enum class Step : std::uint8_t { OTHER, UPGRADE_STORE };

  virtual Step CurrentStep() const = 0;
  // The instruction text ("TAP TO UPGRADE") is cleared by the tap that opens the panel.
  virtual void ClearInstructionText() = 0;
  virtual void ShowSpeedUpgradeHand(bool show) = 0;
  virtual void ShowUpgradeCloseHand(bool show) = 0;
  virtual void ShowDrawRoadHand(bool show) = 0;
  // Panel steps done: 0 on opening, 1 once the speed button was pressed, 2 once closed.
  virtual int StoreUpgradeStateCount() const = 0;
  virtual void SetStoreUpgradeStateCount(int count) = 0;
  // Moves the tutorial on to its speed-up step.
  virtual void SetSpeedUp() = 0;

 protected:
  ~UpgradeTutorial() = default;
};

}  // namespace town
