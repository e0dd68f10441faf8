#pragma once
// Reloads the level scene: the scene that was loaded first in this run, opened
// again from scratch. The scene assembly provides it as a component of the game
// scene; the timed activator's ReloadLevel entries find it there.
namespace town {

class ILevelReloader {
 public:
  virtual void ReloadLevel() = 0;

 protected:
  ~ILevelReloader() = default;
};

}  // namespace town
