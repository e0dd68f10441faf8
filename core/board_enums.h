#pragma once
// The small enumerations that the board, the stores and the level snapshot share.
// They belong to the cell record (`GridBase`) and to the store (`Store`); they live
// here, on their own, so the saved records can use them before the board and the
// economy code exist. Those classes adopt them as nested names:
//   struct GridBase { using GridOccuiedTypes = town::GridOccuiedTypes; ... };
//   class Store { using StoreTypes = town::StoreTypes; ... };
// Values and one-byte storage are fixed: the game-data file stores them as bytes.
#include <cstdint>
#include <string_view>

namespace town {

// What occupies a cell (`GridBase.GridOccuiedTypes`).
enum class GridOccuiedTypes : std::uint8_t {
  NONE = 0,
  HALF_WAY_ROAD = 1,
  TWO_WAY_ROAD = 2,
  ONE_WAY_ROAD = 3,
  HOUSE = 4,
  OFFICE = 5,
  MAIN_STREET = 6,
  ENTERTAINMENT_AREA = 7,
};

// How a road passes through a cell (`GridBase.RoadTypeEnum`).
enum class RoadTypeEnum : std::uint8_t {
  NONE = 0,
  ACTIVE = 1,
  TEMP = 2,
  CLEANED = 3,
};

// A side, a diagonal neighbour or a corner-curve end of a cell (`GridBase.PointType`).
enum class PointType : std::uint8_t {
  bottom = 0,
  bottomRight = 1,
  right = 2,
  topRight = 3,
  top = 4,
  topLeft = 5,
  left = 6,
  bottomLeft = 7,
  topRightCorner = 8,
  topLeftCorner = 9,
  bottomRightCorner = 10,
  bottomLeftCorner = 11,
  none = 12,
};

// The kind of a store (`Store.StoreTypes`); trip patterns write them "G", "E", "C".
enum class StoreTypes : std::uint8_t {
  GROCERY = 0,
  ELECTRONIC = 1,
  CLOTHES = 2,
};

// The member name of a store kind ("GROCERY"): stores are named after it, so a
// store's name begins with its kind's letter, the letter trip patterns use.
inline std::string_view StoreKindName(StoreTypes kind) {
  switch (kind) {
    case StoreTypes::ELECTRONIC:
      return "ELECTRONIC";
    case StoreTypes::CLOTHES:
      return "CLOTHES";
    case StoreTypes::GROCERY:
      break;
  }
  return "GROCERY";
}

// How many values each enumeration has: a stored byte at or above this is not a
// member (readers of saved data reject it).
inline constexpr std::uint8_t kGridOccuiedTypesCount = 8;
inline constexpr std::uint8_t kRoadTypeEnumCount = 4;
inline constexpr std::uint8_t kPointTypeCount = 13;
inline constexpr std::uint8_t kStoreTypesCount = 3;

}  // namespace town
