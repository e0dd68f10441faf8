#pragma once
// The typed keys of the progress store with their defaults. The camera settings
// panel makes two more at run time per panel ("<panel>_defaultOffset" and
// "<panel>_defaultRotation", three-float vectors defaulting to zero).
#include <string>

namespace town {

class SaveKeys {
 public:
  template <class T>
  struct Keys {
    std::string Key;
    T defaultValue;
  };

  // The level to play next, counting from 1.
  static constinit inline const Keys<int> _level{"Level", 1};
  static constinit inline const Keys<int> _isChallange{"IsChallange", 0};
  static constinit inline const Keys<int> _levelChallange{"LevelChallange", 0};
};

}  // namespace town
