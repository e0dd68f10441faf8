#pragma once
// Fills a level's placed board root from its level file: the stage manager on the
// root, one stage component per authored stage, and every authored building cloned
// from its template (house, 3x2 store, main street) below the root, turned to its
// rotation and given its cell, footprint, entrance, colour, kind, store type and
// trip pattern. All buildings start hidden; the stages bring them in.
//
// A hidden building has not woken, so its markers are not known yet: it is cloned
// with its lowest footprint cell under the root's cell position and stands exactly
// over its footprint once it arrives (the stage moves it onto the grid's cells).
//
// Problems (a template missing, a template whose building is of another kind) are
// logged and listed in Problems(); the building is left out and the rest of the
// board is built.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content_reader.h"
#include "core/level_board.h"
#include "core/level_board_builder.h"
#include "engine/object_template.h"

namespace engine {
class Log;
class Prefs;
}  // namespace engine

namespace town {

class LevelStateManager;

struct BuildingTemplates {
  std::shared_ptr<const engine::ObjectTemplate> House;
  std::shared_ptr<const engine::ObjectTemplate> Store3x2;
  std::shared_ptr<const engine::ObjectTemplate> MainStreet;

  // The template a level board names (kHouseTemplate ...), or null.
  std::shared_ptr<const engine::ObjectTemplate> Named(const std::string& name) const;
  // house.json, store3x2.json and main_street.json from the templates folder; a file
  // that fails leaves its template null and its problems in `errors`.
  static BuildingTemplates Load(const std::filesystem::path& templatesFolder, std::vector<ContentError>& errors);
};

class StageBoardBuilder : public LevelBoardBuilder {
 public:
  explicit StageBoardBuilder(BuildingTemplates templates, engine::Log* log = nullptr);

  // Given to every stage manager this builder makes: the preference store (for
  // "HomeCreate"), and the steps of other parts that run a second after level start.
  const engine::Prefs* Prefs = nullptr;
  std::function<void(int startLevel)> RestoreLevelSnapshot;
  std::function<void()> InitSettings;

  void BuildBoard(const LevelPatternData& level, engine::GameObject& root) override;

  // A level file's trip letters as pattern entries: "GGC" gives "G-0", "G-1", "C-2"
  // (each entry is its store-kind letter before the separator; no end marker, so
  // the whole pattern repeats after each loop delay).
  static std::vector<std::string> PatternEntries(const std::string& letters);

  // What went wrong in the last build, one line each; empty when it all went in.
  const std::vector<std::string>& Problems() const { return problems_; }

 private:
  engine::GameObject* CloneBuilding(const LevelBuilding& building, engine::GameObject& root);
  void Problem(std::string line);

  BuildingTemplates templates_;
  engine::Log* log_;
  std::vector<std::string> problems_;
};

}  // namespace town
