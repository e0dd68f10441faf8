#pragma once
// The kind of a house (`House.HouseTypes`): DEFAULT houses count against the level's
// house budget. Road drawing and the tools carry it before any house exists.
#include <cstdint>

namespace town {

enum class HouseTypes : std::uint8_t { NONE = 0, DEFAULT = 1, TYPE2 = 2, TYPE3 = 3 };

}  // namespace town
