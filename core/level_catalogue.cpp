#include "core/level_catalogue.h"

#include <nlohmann/json.hpp>

#include "core/level_file_loader.h"
#include "engine/log.h"

namespace town {
namespace {

using Json = nlohmann::json;
constexpr std::uintmax_t kReadCap = 1024u * 1024u;

// The file names listed by the catalogue, or nothing when it cannot be used.
std::vector<std::string> ListedFiles(const std::filesystem::path& catalogue, std::vector<ContentError>& errors) {
  const std::string name = catalogue.string();
  const std::optional<Json> parsed = ReadContentFile(catalogue, kReadCap, "a readable level catalogue", errors);
  if (!parsed) return {};
  const Json& document = *parsed;
  const auto levels = document.is_object() ? document.find("levels") : document.end();
  if (!document.is_object() || levels == document.end() || !levels->is_array()) {
    errors.push_back(
        {name, "levels", "a list of level file names", levels == document.end() ? "nothing" : levels->dump()});
    return {};
  }
  std::vector<std::string> files;
  for (size_t i = 0; i < levels->size(); ++i) {
    const Json& item = (*levels)[i];
    if (item.is_string() && !item.get<std::string>().empty())
      files.push_back(item.get<std::string>());
    else
      errors.push_back({name, "levels[" + std::to_string(i) + "]", "a level file name", item.dump()});
  }
  for (const auto& [key, value] : document.items())
    if (key != "levels") errors.push_back({name, key, "no such field (a misspelt name?)", value.dump()});
  return files;
}

}  // namespace

std::vector<LevelPatternData> LoadLevelCatalogue(const std::filesystem::path& levelsFolder,
                                                 std::vector<ContentError>& errors, engine::Log* log) {
  const size_t before = errors.size();
  std::vector<LevelPatternData> catalogue;
  for (const std::string& file : ListedFiles(levelsFolder / kLevelCatalogueFile, errors))
    if (auto entry = LoadLevelFile(levelsFolder / file, errors)) catalogue.push_back(std::move(*entry));
  if (log)
    for (size_t i = before; i < errors.size(); ++i) log->Error("Level catalogue: " + errors[i].Message());
  return catalogue;
}

}  // namespace town
