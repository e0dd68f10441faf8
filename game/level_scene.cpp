#include "game/level_scene.h"

#include <cstdlib>
#include <vector>

#include "board/cell_template_loader.h"
#include "board/double_way.h"
#include "board/grid_manager.h"
#include "core/level_catalogue.h"
#include "core/level_manager.h"
#include "economy/tools_manager.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace town {

std::filesystem::path ContentFolder() {
  const char* override = std::getenv("TOWNLINK_CONTENT");
  if (override && *override) return override;
  return TOWNLINK_CONTENT_DIR;
}

LevelManager& BuildLevelScene(engine::Scene& scene, const std::filesystem::path& contentFolder, engine::Prefs& prefs,
                                 engine::Log& log) {
  std::vector<ContentError> errors;
  auto cellTemplate = LoadCellTemplate(contentFolder / "templates" / "cell.json", errors);
  for (const ContentError& error : errors) log.Error("Cell template: " + error.Message());
  GridManager& grid = scene.CreateObject("GridManager").AddComponent<GridManager>(&log);
  if (cellTemplate) grid.SetGridPiece(std::move(cellTemplate));
  // The grid build lays the initial road through the road tool; the tools take the
  // level's budgets.
  scene.CreateObject("DoubleWay").AddComponent<DoubleWay>();
  scene.CreateObject("ToolsManager").AddComponent<ToolsManager>(&prefs);
  engine::GameObject& cells = scene.CreateObject("Grid");
  grid.SetGridParent(&cells);

  errors.clear();
  std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(contentFolder / "levels", errors, &log);
  engine::GameObject& levels = scene.CreateObject("Levels");
  engine::GameObject& managerObject = scene.CreateObject("LevelManager");
  // Woken only once its references are set: level start runs when it wakes.
  managerObject.SetActive(false);
  LevelManager& manager = managerObject.AddComponent<LevelManager>(std::move(catalogue), &log);
  manager.Levels = &levels;
  manager.SetPrefs(&prefs);
  managerObject.SetActive(true);
  return manager;
}

}  // namespace town
