#pragma once
// Reads a level record from its JSON object in a level file. The fields the game
// reads are required (a forgotten target must not silently become the default);
// the carried ones may be left out and keep their defaults. Members that are not
// fields of the record are errors. Vectors are arrays: [x, y], [x, y, z], and the
// rotation [x, y, z, w] (the zero rotation is allowed and means "no rotation" to
// level start).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content_reader.h"
#include "core/level_data.h"

namespace town {

// Boards beyond this many cells a side are refused: nothing the game ships comes
// near it, and a typo such as 1500 would try to build millions of cells.
inline constexpr int kMaxGridSide = 256;

// The record, or nothing when `object` has any problem; every problem is appended
// to `errors`. `path` is where the object sits in `file` (e.g. "levels[3].record").
std::optional<LevelData> LoadLevelData(const nlohmann::json& object, const std::string& file, const std::string& path,
                                       std::vector<ContentError>& errors);

}  // namespace town
