#include "board/point_types.h"

#include <array>
#include <cstdint>

namespace town {
namespace {

constexpr int kSideCount = 8;

constexpr std::array<std::string_view, kPointTypeCount> kNames = {"bottom",
                                                                  "bottomRight",
                                                                  "right",
                                                                  "topRight",
                                                                  "top",
                                                                  "topLeft",
                                                                  "left",
                                                                  "bottomLeft",
                                                                  "topRightCorner",
                                                                  "topLeftCorner",
                                                                  "bottomRightCorner",
                                                                  "bottomLeftCorner",
                                                                  "none"};

// First and second index steps, in side order.
constexpr std::array<std::array<int, 2>, kSideCount> kOffsets = {
    {{-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

int Index(PointType point) { return static_cast<int>(point); }

}  // namespace

bool IsSide(PointType point) { return Index(point) < kSideCount; }

bool IsDiagonalSide(PointType point) { return IsSide(point) && Index(point) % 2 == 1; }

bool IsCornerPoint(PointType point) {
  return point >= PointType::topRightCorner && point <= PointType::bottomLeftCorner;
}

PointType OppositeSide(PointType side) {
  if (!IsSide(side)) return PointType::none;
  return static_cast<PointType>((Index(side) + kSideCount / 2) % kSideCount);
}

PointType SideToward(int dx, int dy) {
  for (int side = 0; side < kSideCount; ++side)
    if (kOffsets[side][0] == dx && kOffsets[side][1] == dy) return static_cast<PointType>(side);
  return PointType::none;
}

engine::Vec2 SideOffset(PointType side) {
  if (!IsSide(side)) return engine::Vec2(0.0f);
  const auto& offset = kOffsets[Index(side)];
  return engine::Vec2(static_cast<float>(offset[0]), static_cast<float>(offset[1]));
}

PointType CornerOf(PointType diagonalSide) {
  switch (diagonalSide) {
    case PointType::topRight:
      return PointType::topRightCorner;
    case PointType::topLeft:
      return PointType::topLeftCorner;
    case PointType::bottomRight:
      return PointType::bottomRightCorner;
    case PointType::bottomLeft:
      return PointType::bottomLeftCorner;
    default:
      return PointType::none;
  }
}

std::string_view PointTypeName(PointType point) {
  const int index = Index(point);
  return index < kPointTypeCount ? kNames[index] : std::string_view("(not a point)");
}

std::optional<PointType> PointTypeFromName(std::string_view name) {
  for (std::uint8_t i = 0; i < kPointTypeCount; ++i)
    if (kNames[i] == name) return static_cast<PointType>(i);
  return std::nullopt;
}

}  // namespace town
