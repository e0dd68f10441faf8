#pragma once
// The wallet with its money label and its short "not enough" notice.
#include "engine/game_object.h"

namespace town {

class DataManager;

// The notice's own text; the road notice replaces it while it shows.
inline constexpr const char* kNotEnoughMoneyText = "Not Enough Money!";

DataManager& BuildWallet(engine::GameObject& canvas);

}  // namespace town
