#pragma once
// Loads the cell template (content/templates/cell.json): the object tree cloned for
// every board cell, with the lane-curve templates it refers to. The file holds
//   { "root": <the cell object>, "prefabs": { "<name>": <object>, ... } }
// and the root's GridDoubleRoad lists its lanes by prefab name. Besides the shape of
// every field, the loader checks the rules the board relies on (content/README.md):
// the cell record and path node on the root, the grid line as the first child, the
// parts the record names, a curve on each lane template's first child, colliders
// tagged "Grid" on the board layer, and a junction point at every lane entry. A file
// with any problem is refused whole: nothing is returned and every problem is listed.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/content_reader.h"
#include "engine/object_template.h"

namespace town {

// From a parsed document; `file` names it in the errors.
std::shared_ptr<const engine::ObjectTemplate> ReadCellTemplate(const nlohmann::json& document, const std::string& file,
                                                               std::vector<ContentError>& errors);
// From a file (missing, unreadable, too large or not JSON are errors too).
std::shared_ptr<const engine::ObjectTemplate> LoadCellTemplate(const std::filesystem::path& file,
                                                               std::vector<ContentError>& errors);

}  // namespace town
