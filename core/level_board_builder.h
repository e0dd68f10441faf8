#pragma once
// What level start asks of the stage machine and building placement: fill the
// placed board root with the level's stages and buildings. Until a builder is given,
// level start places an empty board root and builds the grid under it.
#include "engine/game_object.h"

namespace town {

struct LevelPatternData;

class LevelBoardBuilder {
 public:
  virtual ~LevelBoardBuilder() = default;
  // `root` already stands at the record's Offset and rotation under the level parent.
  virtual void BuildBoard(const LevelPatternData& level, engine::GameObject& root) = 0;
};

}  // namespace town
