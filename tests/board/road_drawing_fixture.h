#pragma once
// A played level's board for drawing tests: the grid from the shipped cell template,
// the touch interpreter, the play-state controller in play, the tools with a level
// record and a road tool whose notice can be seen, and an orthographic camera looking
// straight down. Fingers are pushed at the screen points of world positions, so
// every touch goes through the real ray cast against the cells' colliders.
#include <memory>
#include <string>
#include <vector>

#include "board/double_way.h"
#include "board/drawing_links.h"
#include "core/global_variables.h"
#include "economy/analytics_sink.h"
#include "economy/tool_road.h"
#include "economy/tools_manager.h"
#include "economy/traffic_controller.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/physics_world.h"
#include "engine/prefs.h"
#include "persistence/game_data.h"
#include "services/remote_config_manager.h"
#include "tests/board/board_fixture.h"

namespace town::testing {

// A building's trip scheduler that counts what drawing asks of it.
class CountingBuilding : public engine::Component, public EntranceBuilding {
 public:
  void OnNewPathItemAction() override { ++pathRefreshes; }
  void CreateDictionary() override { ++dictionaries; }
  int pathRefreshes = 0;
  int dictionaries = 0;
};

// Names the building whose entrance a cell is.
class EntranceTable : public engine::Component, public EntranceLookup {
 public:
  EntranceBuilding* GetFromHalfWayToSpawnPointController(const engine::Vec2& gridIndex) override {
    for (auto& [index, building] : entrances)
      if (index == gridIndex) return building;
    return nullptr;
  }
  std::vector<std::pair<engine::Vec2, CountingBuilding*>> entrances;
};

class RoadDrawingTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kBoardSize = 10;

  RoadDrawingTest() {
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    GlobalVariables::GameData = std::make_shared<GameData>();
    scene->System<engine::PhysicsWorld>();

    engine::GameObject& cameraObject = scene->CreateObject("Main Camera");
    // Over the board's centre, looking down (+z of the camera turns to world -y).
    cameraObject.GetTransform().SetPosition({90.0f, 500.0f, 90.0f});
    cameraObject.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), engine::Vec3(1.0f, 0.0f, 0.0f)));
    camera = &cameraObject.AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 150.0f;
    camera->farClip = 1000.0f;

    traffic = &scene->CreateObject("TrafficController").AddComponent<TrafficController>(prefs);
    traffic->playerState = TrafficController::PlayerState::play;

    engine::GameObject& toolsObject = scene->CreateObject("ToolsManager");
    tools = &toolsObject.AddComponent<ToolsManager>(&prefs);
    engine::GameObject& roadTool = scene->CreateObject("ToolRoad", &toolsObject.GetTransform());
    road = &roadTool.AddComponent<ToolRoad>();
    road->ToolType = DoubleWay::InputActionTypes::DRAW_ROAD;
    road->NoMoveLeftText = &scene->CreateObject("NoMoveLeftText", &roadTool.GetTransform());
    road->NoMoveLeftText->SetActive(false);
    tools->AllTools.emplace_back(road);

    drawing = &scene->CreateObject("DoubleWay").AddComponent<DoubleWay>();
    drawing->OnNewRoadCreated.Add([this] { ++roadCreatedEvents; });

    grid = &scene->CreateObject("GridManager").AddComponent<GridManager>(&log);
    grid->SetGridPiece(ShippedCellTemplate());
  }
  ~RoadDrawingTest() override {
    scene.reset();
    GlobalVariables::Reset();
  }

  // The level starts: the board is built and the tools take the record's budgets.
  void StartLevel(int roadCount) {
    LevelData record;
    record.RoadCount = roadCount;
    tools->SetLevelSettings(record);
    grid->InitGrid(kBoardSize, kBoardSize);
    Frames(1);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) scene->Step(kFrame);
  }

  GridDoubleRoad& Cell(int i, int j) {
    auto* cell = dynamic_cast<GridDoubleRoad*>(grid->GetGridBaseAtIndex(engine::Vec2(i, j)));
    if (!cell) throw std::runtime_error("no cell " + std::to_string(i) + "," + std::to_string(j));
    return *cell;
  }

  // A building's entrance as placement leaves it: a half-way cell whose entry side
  // faces the building.
  GridDoubleRoad& Entrance(int i, int j, PointType buildingSide) {
    grid->SetGridOccupied(engine::Vec2(i, j), GridOccuiedTypes::HALF_WAY_ROAD);
    GridDoubleRoad& cell = Cell(i, j);
    cell.EnterPoint = buildingSide;
    cell.SetHalfWayFix(false);
    return cell;
  }

  // The screen point over cell (i, j), moved by (dz, dx) world units from its centre.
  engine::Vec2 Over(int i, int j, float dz = 0.0f, float dx = 0.0f) const {
    const engine::Vec3 world = grid->GetGridWorldPosition(engine::Vec2(i, j)) + engine::Vec3(dx, 0.0f, dz);
    const engine::Vec3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  void Press(engine::Vec2 at) {
    input.PushFingerDown(0, at);
    Frames(1);
  }
  void MoveTo(engine::Vec2 at) {
    input.PushFingerMove(0, at);
    Frames(1);
  }
  void Release(engine::Vec2 at) {
    input.PushFingerUp(0, at);
    Frames(1);
  }

  // A drag from the first point over the others, then the release.
  void Drag(const std::vector<engine::Vec2>& points) {
    Press(points.front());
    for (size_t k = 1; k < points.size(); ++k) MoveTo(points[k]);
    Release(points.back());
  }

  int EventsNamed(const std::string& name) const {
    int n = 0;
    for (const AnalyticsEvent& event : scene->System<AnalyticsSink>().Events()) n += event.name == name;
    return n;
  }

  std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
  engine::Input& input = scene->System<engine::Input>();
  engine::Prefs prefs;
  engine::Log log;
  engine::Camera* camera = nullptr;
  TrafficController* traffic = nullptr;
  ToolsManager* tools = nullptr;
  ToolRoad* road = nullptr;
  DoubleWay* drawing = nullptr;
  GridManager* grid = nullptr;
  int roadCreatedEvents = 0;
};

}  // namespace town::testing
