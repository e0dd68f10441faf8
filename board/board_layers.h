#pragma once
// The layers and tags of the board's colliders, which the cell template uses and the
// code that casts rays against cells relies on (the loader checks the template).
#include <cstdint>
#include <string_view>

namespace town {

// Touch rays against the board hit this layer only; the junction points stand on
// their own layer so a ray from the camera never stops at one.
inline constexpr int kBoardLayer = 8;
inline constexpr int kJunctionLayer = 9;
inline constexpr uint32_t kBoardLayerMask = 1u << kBoardLayer;

// A drag draws over "Grid" colliders; a first touch may also start on "GridCorner".
inline constexpr std::string_view kGridTag = "Grid";
inline constexpr std::string_view kGridCornerTag = "GridCorner";
inline constexpr std::string_view kJunctionPointTag = "junctionPoint";
inline constexpr std::string_view kJunctionPointCornerTag = "junctionPointCorner";

}  // namespace town
