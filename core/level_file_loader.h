#pragma once
// Reads one level file (content/levels/<name>.json) into a catalogue entry and
// checks every rule the game relies on (content/README.md, "Level files"):
//   { "levelName": "L1", "levelScriptable": <level record>,
//     "levelPrefab": { "InitialRoad": {...} (optional), "Buildings": [...], "MyStates": [...] } }
// A file with any problem is refused whole: nothing is returned and every problem
// is listed with the file and the field path.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/content_reader.h"
#include "core/level_pattern_data.h"

namespace town {

// The level the tutorial plays on; its board must leave the tutorial's fixed cells
// free (see TutorialStoreSpots).
inline constexpr const char* kTutorialLevelName = "Tutorial";

// The 3x2 store footprints the tutorial asks the player to use: the grocery store is
// set at (11, 18) and moved to (11, 15), the clothes store goes on (6, 15); the hand
// hints point at (12, 18) and (11, 19), which these cover.
struct TutorialStoreSpot {
  engine::Vec2 pivot;
  engine::Vec2 area;
  engine::Vec2 entranceOffset;
};
const std::vector<TutorialStoreSpot>& TutorialStoreSpots();

// From a parsed document; `file` names it in the errors.
std::optional<LevelPatternData> ReadLevelFile(const nlohmann::json& document, const std::string& file,
                                              std::vector<ContentError>& errors);
// From a file (missing, unreadable, too large or not JSON are errors too).
std::optional<LevelPatternData> LoadLevelFile(const std::filesystem::path& file, std::vector<ContentError>& errors);

}  // namespace town
