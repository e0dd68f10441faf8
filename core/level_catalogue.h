#pragma once
// The level catalogue: content/levels/catalogue.json lists the level files in
// catalogue order, { "levels": ["tutorial.json", "l1.json", ...] }, each path relative
// to the catalogue. Every file goes through the validating loader; a refused file is
// left out (its problems are reported), so the level order skips it and the game
// plays the next valid level instead.
#include <filesystem>
#include <vector>

#include "core/content_reader.h"
#include "core/level_pattern_data.h"

namespace engine {
class Log;
}

namespace town {

inline constexpr const char* kLevelCatalogueFile = "catalogue.json";

// The valid entries in catalogue order; every problem is appended to `errors` and,
// when `log` is given, written there as an error line.
std::vector<LevelPatternData> LoadLevelCatalogue(const std::filesystem::path& levelsFolder,
                                                 std::vector<ContentError>& errors, engine::Log* log = nullptr);

}  // namespace town
