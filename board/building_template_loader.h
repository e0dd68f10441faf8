#pragma once
// Reads a building template (house, 2x2 store, 3x2 store, main street) and checks
// the rules placement relies on (content/README.md): one building component and
// its placement record on the root, the parts they name, one footprint marker per
// cell of the authored footprint, each over a cell centre near the ground, and the
// entrance marker over a cell beside the footprint. A file with any problem is
// refused whole: nothing is returned and every problem is listed.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/content_reader.h"
#include "engine/object_template.h"

namespace town {

std::shared_ptr<const engine::ObjectTemplate> ReadBuildingTemplate(const nlohmann::json& document,
                                                                   const std::string& file,
                                                                   std::vector<ContentError>& errors);
std::shared_ptr<const engine::ObjectTemplate> LoadBuildingTemplate(const std::filesystem::path& file,
                                                                   std::vector<ContentError>& errors);

}  // namespace town
