#pragma once
// The house counter of the play screen, under the money: a ring that empties as the
// current stage's time runs, "<houses> / <target>" beside it, and a pause marker
// while the stage waits for its houses to be joined to the roads.
#include "engine/game_object.h"

namespace town {

class HouseSpawnerController;

HouseSpawnerController& BuildHouseCounter(engine::GameObject& canvas);

}  // namespace town
