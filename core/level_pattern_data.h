#pragma once
// One entry of the level catalogue: the level's record, its board, and the name by
// which the level order refers to it.
#include <memory>
#include <string>

#include "core/level_board.h"
#include "core/level_data.h"

namespace town {

struct LevelPatternData {
  LevelData levelScriptable;
  std::shared_ptr<const LevelBoard> levelPrefab;  // never null in a loaded catalogue
  std::string levelName;
};

}  // namespace town
