#pragma once
// The nine building colours. A house takes its colour from its creation count, a
// store's is authored; the colour names a player's house ("House-RED-5") and tints
// its body.
#include <cstdint>
#include <string_view>

#include "core/board_enums.h"
#include "engine/math.h"

namespace town {

enum class SpawnerColors : std::uint8_t { BLUE = 0, YELLOW = 1, PURPLE = 2, RED = 3, GRAY = 4, GREEN = 5, ORANGE = 6, PINK = 7, BROWN = 8 };
inline constexpr int kSpawnerColorCount = 9;

std::string_view SpawnerColorName(SpawnerColors color);
// The body colour a building of this colour shows.
engine::Vec4 SpawnerColorValue(SpawnerColors color);
// A store's colour by its kind, which its vehicles' departure caps are keyed by:
// grocery BLUE, clothes ORANGE, electronic BROWN.
SpawnerColors StoreColor(StoreTypes kind);

}  // namespace town
