#pragma once
// Where the day ledger finds the running level's record when a level starts fresh:
// the construction tools copy it from the level catalogue and provide it.
#include "core/level_data.h"

namespace town {

class ILevelSettingsSource {
 public:
  virtual const LevelData& LevelSettings() const = 0;

 protected:
  ~ILevelSettingsSource() = default;
};

}  // namespace town
