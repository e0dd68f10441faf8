#pragma once
// What the gameplay camera needs to know about the scripted tutorial of the first
// level. The tutorial component provides it; the rig looks for it when it starts,
// and with none in the scene there is no tutorial.
namespace town {

class CameraTutorialGate {
 public:
  // The level manager's tutorial flag: the level is played as the tutorial.
  virtual bool IsTutorialRunning() const = 0;
  // The step that asks the player to pan the board (MOVE_SCREEN): the only one in
  // which drags and indicator taps move the camera.
  virtual bool AllowsCameraPan() const = 0;
  // The step that asks for the map-view button (MAP_VIEW).
  virtual bool AtMapViewStep() const = 0;
  // The player pressed the map-view button at that step: the day clock runs again,
  // the step becomes SELECT_CLOTHES, the map-view hand hides and the level stops
  // being the tutorial level. The camera moves itself.
  virtual void MapViewReached() = 0;

 protected:
  ~CameraTutorialGate() = default;
};

}  // namespace town
