#include "game/level_scene.h"

#include <cstdlib>
#include <vector>

#include "board/cell_template_loader.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "board/double_way.h"
#include "board/grid_manager.h"
#include "core/level_catalogue.h"
#include "core/level_manager.h"
#include "core/stage_board_builder.h"
#include "economy/day_management.h"
#include "economy/happiness_meter.h"
#include "economy/tool_bar_panel.h"
#include "economy/tools_manager.h"
#include "engine/camera.h"
#include "engine/physics_world.h"
#include "engine/visual.h"
#include "events/game_event.h"
#include "game/house_counter_panel.h"
#include "game/map_view_button.h"
#include "game/world_popup_sizer.h"
#include "game/level_traffic.h"
#include "events/publisher_service.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace town {

std::filesystem::path ContentFolder() {
  const char* override = std::getenv("TOWNLINK_CONTENT");
  if (override && *override) return override;
  return TOWNLINK_CONTENT_DIR;
}

namespace {

// The camera looks down at the rig's point from behind and above, the way a player
// holds a phone over a table.
constexpr float kCameraPitch = 55.0f;
const engine::Vec3 kCameraOffset{0.0f, 150.0f, -105.0f};

engine::Camera& BuildCameraRig(engine::Scene& scene) {
  engine::GameObject& rigObject = scene.CreateObject("CameraParent");
  engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rigObject.GetTransform());
  const engine::Vec3 angles{kCameraPitch, 0.0f, 0.0f};
  cameraObject.GetTransform().SetLocalRotation(engine::EulerDegrees(angles));
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  CameraFollow& follow = cameraObject.AddComponent<CameraFollow>();
  follow.Target = &rigObject;
  follow.PositionOffset = kCameraOffset;
  follow.Angles = angles;
  rigObject.AddComponent<CameraParentController>();
  return camera;
}

// The ground under the board and the rig's place and bounds over it.
void FitBoardView(engine::Scene& scene, const GridManager& grid) {
  const engine::Vec3 first = grid.GetGridWorldPosition({0.0f, 0.0f});
  const engine::Vec3 last = grid.GetGridWorldPosition(
      {static_cast<float>(grid.GridColumnCount - 1), static_cast<float>(grid.GridRowCount - 1)});
  const engine::Vec3 centre = (first + last) * 0.5f;
  const float half = static_cast<float>(grid.GridSize()) * 0.5f;
  engine::GameObject& ground = scene.CreateObject("Ground");
  ground.GetTransform().SetPosition({centre.x, -0.05f, centre.z});
  engine::Visual& visual = ground.AddComponent<engine::Visual>();
  visual.mesh = engine::MeshKind::Plane;
  visual.size = {last.x - first.x + 2.0f * half, 1.0f, last.z - first.z + 2.0f * half};
  visual.color = {0.56f, 0.74f, 0.45f, 1.0f};
  if (CameraParentController* rig = CameraParentController::Instance) {
    rig->GetTransform().SetPosition({centre.x, 0.0f, centre.z});
    rig->SetMoveBoundry(first.x - half, last.x + half, first.z - half, last.z + half);
  }
}

// Moves the canvas child that holds `part` to the top of the canvas's drawing order.
void DrawOnTop(engine::GameObject& canvas, engine::GameObject* part) {
  engine::Transform* child = part ? &part->GetTransform() : nullptr;
  while (child && child->Parent() != &canvas.GetTransform()) child = child->Parent();
  if (child) child->SetSiblingIndex(canvas.GetTransform().ChildCount());
}

}  // namespace

LevelScene BuildLevelScene(engine::Scene& scene, const std::filesystem::path& contentFolder, engine::Prefs& prefs,
                           engine::Log& log, engine::Random* random) {
  LevelScene level;
  scene.System<engine::PhysicsWorld>();
  level.camera = &BuildCameraRig(scene);
  // The play-state controller comes first: it listens before anyone raises.
  auto gameState = std::make_shared<GameEvent>();
  level.gameState = gameState;
  level.screen = BuildPlayScreen(scene, prefs, gameState, std::make_shared<LocalPublisherService>());
  BuildHappinessMeter(*level.screen.canvas, gameState, &log);
  level.tools = &BuildToolBar(*level.screen.canvas, prefs);
  BuildHouseCounter(*level.screen.canvas);
  if (auto* follow = level.camera->Owner().GetComponent<CameraFollow>())
    BuildMapViewButton(*level.screen.canvas, *follow, level.screen.controls.traffic);
  // The weekly report covers the tool bar and the meter (the start menu's dimming
  // stays under them, so the board's controls read while the menu waits).
  if (DayManagement* days = level.screen.day.days) DrawOnTop(*level.screen.canvas, days->WeeklyReportUi.Get());

  std::vector<ContentError> errors;
  auto cellTemplate = LoadCellTemplate(contentFolder / "templates" / "cell.json", errors);
  for (const ContentError& error : errors) log.Error("Cell template: " + error.Message());
  GridManager& grid = scene.CreateObject("GridManager").AddComponent<GridManager>(&log);
  if (cellTemplate) grid.SetGridPiece(std::move(cellTemplate));
  // The grid build lays the initial road through the road tool.
  scene.CreateObject("DoubleWay").AddComponent<DoubleWay>();
  engine::GameObject& cells = scene.CreateObject("Grid");
  grid.SetGridParent(&cells);
  const std::shared_ptr<StageBoardBuilder> stages = BuildLevelTraffic(scene, contentFolder, prefs, log, random);

  errors.clear();
  std::vector<LevelPatternData> catalogue = LoadLevelCatalogue(contentFolder / "levels", errors, &log);
  engine::GameObject& levels = scene.CreateObject("Levels");
  engine::GameObject& managerObject = scene.CreateObject("LevelManager");
  // Woken only once its references are set: level start runs when it wakes.
  managerObject.SetActive(false);
  LevelManager& manager = managerObject.AddComponent<LevelManager>(std::move(catalogue), &log);
  manager.Levels = &levels;
  manager.SetPrefs(&prefs);
  manager.SetBoardBuilder(stages);
  managerObject.SetActive(true);
  level.levels = &manager;
  scene.CreateObject("WorldPopupSizer").AddComponent<WorldPopupSizer>();
  if (manager.HasLevel()) FitBoardView(scene, grid);
  return level;
}

}  // namespace town
