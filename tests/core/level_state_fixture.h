/*
 * Provides builders for house, store, street and stage records, and a test base that turns those
 * records into a running board. A test hands a LevelBoard to StartLevel, which lays the grid, lets
 * the stage builder fill it and keeps the buildings under their authored names; Frames and Seconds
 * then step the scene at a fixed rate. The constructor creates the controllers and a spy on one
 * shared event channel, so a test can count the game states raised. Building, StageAt and the
 * helpers based on them need StartLevel to have run first.
 */
#pragma once
// A small authored level on a real board: the shipped cell and building templates,
// the stage builder, the play-state controller in play, the day cycle (for the
// house target), the happiness meter (for the delayed completion), the house
// counter with its labels, ring and pause marker, and the camera rig. Levels are
// described as LevelBoard records, exactly as a level file is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "board/grid_base.h"
#include "board/placement_fixture.h"
#include "board/spawner_building.h"
#include "board/spawner_placement.h"
#include "camera/camera_follow.h"
#include "camera/camera_parent_controller.h"
#include "core/global_variables.h"
#include "core/house_spawner_controller.h"
#include "core/level_pattern_data.h"
#include "core/level_state_base.h"
#include "core/level_state_manager.h"
#include "core/stage_board_builder.h"
#include "economy/day_management.h"
#include "economy/happines_controller.h"
#include "economy/traffic_controller.h"
#include "engine/camera.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui_widgets.h"
#include "events/game_event.h"
#include "events/game_event_listener.h"
#include "events/game_state.h"
#include "traffic/path_manager.h"
#include "traffic/path_node.h"

namespace town::testing {

// Frames steps the scene by this value and Seconds divides by it, so the two agree on how long a
// frame is.
inline constexpr float kFrame = 1.0f / 60.0f;

// Authored buildings with the template's footprint, entrance and side at each turn.
inline LevelBuilding House(const std::string& name, int i, int j, int rotation = -360,
                           const std::string& pattern = "G") {
  LevelBuilding b;
  b.Name = name;
  b.Kind = BuildingKind::HOUSE;
  b.Template = kHouseTemplate;
  b.SpawnerColor = SpawnerColors::YELLOW;
  b.PositionOnTheGrid = {static_cast<float>(i), static_cast<float>(j)};
  b.Rotation = rotation;
  b.OccupiedArea = {1, 1};
  // Offset and side come from one rotation step, so the entrance cell and the side it is entered
  // from match at each turn.
  const RotationStep step = HouseRotationStep(rotation);
  b.HalfwayOffset = step.halfwayOffset;
  b.HalfwayEnterPointType = step.side;
  b.TargetPattern = pattern;
  return b;
}

inline LevelBuilding GroceryStore(const std::string& name, int i, int j, int rotation = -360) {
  struct Shape {
    int rotation;
    engine::Vec2 area, offset;
    PointType side;
  };
  // A quarter turn swaps the sides of the footprint and moves the entrance with it. At rotation
  // -360 a store at (8, 4) covers columns 8 to 9 and rows 4 to 6, and the offset (-1, 2) puts its
  // entrance at (8 - 1, 4 + 2) = (7, 6).
  static const Shape kShapes[] = {{-360, {2, 3}, {-1, 2}, PointType::top},
                                  {-270, {3, 2}, {0, -1}, PointType::right},
                                  {-180, {2, 3}, {2, 0}, PointType::bottom},
                                  {-90, {3, 2}, {2, 2}, PointType::left}};
  LevelBuilding b;
  b.Name = name;
  b.Kind = BuildingKind::STORE;
  b.Template = kStore3x2Template;
  b.StoreType = StoreTypes::GROCERY;
  b.SpawnerColor = SpawnerColors::BLUE;
  b.PositionOnTheGrid = {static_cast<float>(i), static_cast<float>(j)};
  b.Rotation = rotation;
  // A rotation that is not in the table matches no row and leaves area, offset and side at the
  // record's defaults, so pass one of the four listed.
  for (const Shape& shape : kShapes)
    if (shape.rotation == rotation) {
      b.OccupiedArea = shape.area;
      b.HalfwayOffset = shape.offset;
      b.HalfwayEnterPointType = shape.side;
    }
  return b;
}

inline LevelBuilding Street(const std::string& name, int i, int j) {
  LevelBuilding b;
  b.Name = name;
  b.Kind = BuildingKind::MAIN_STREET;
  b.Template = kMainStreetTemplate;
  b.SpawnerColor = SpawnerColors::GRAY;
  b.PositionOnTheGrid = {static_cast<float>(i), static_cast<float>(j)};
  b.Rotation = 0;
  b.OccupiedArea = {1, 1};
  // There is no rotation parameter, so the offset is fixed: a street at (2, 10) has its halfway
  // cell at (2, 11).
  b.HalfwayOffset = {0, 1};
  b.HalfwayEnterPointType = PointType::left;
  b.TargetPattern = "G";
  return b;
}

// The numbers in buildings are indices into the board's Buildings list, so reordering that list
// changes what a stage shows. With seconds at 0 the time condition stays off.
inline LevelStage Stage(const std::string& name, std::vector<int> buildings, float seconds = 0.0f) {
  LevelStage stage;
  stage.StateName = name;
  stage.UseTimeCondition = seconds > 0.0f;
  stage.TimeCheckValue = seconds;
  stage.StateObjectList = std::move(buildings);
  return stage;
}

class StageTest : public BoardTest {
 protected:
  StageTest() {
    // The globals are static and outlive a test, so they are reset before this one sets its own
    // RemoteConfig.
    GlobalVariables::Reset();
    GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>();
    traffic = &scene.CreateObject("TrafficController").AddComponent<TrafficController>(prefs, channel);
    // Stage time counts only in play; a test that wants it to stand still sets pause after
    // StartLevel.
    traffic->playerState = TrafficController::PlayerState::play;
    day = &scene.CreateObject("DayManagement").AddComponent<DayManagement>(channel);
    // Higher than the number of stages on the boards used here, so the level completes only where
    // a test lowers the target.
    day->TargetHouse = 10;
    happiness = &scene.CreateObject("Happiness").AddComponent<HappinesController>(channel);
    // Payloads that do not unbox to a GameState are skipped; the others are kept in the order they
    // were raised, for Count.
    scene.CreateObject("StateSpy").AddComponent<GameEventListener>(channel).Response.Add([this](const ObjectArray& p) {
      if (const std::optional<GameState> state = UnboxGameState(p)) raised.push_back(*state);
    });
    BuildCounter();
    BuildCamera();
  }
  ~StageTest() override { GlobalVariables::Reset(); }

  void BuildCounter() {
    engine::GameObject& object = scene.CreateObject("HouseSpawnerController");
    counter = &object.AddComponent<HouseSpawnerController>();
    counter->HouseCount = &scene.CreateObject("HouseCount", &object.GetTransform()).AddComponent<engine::Label>();
    counter->HouseCountTop = &scene.CreateObject("HouseCountTop", &object.GetTransform()).AddComponent<engine::Label>();
    // The counter is handed only the ring image. The tests look at this parent, which is hidden
    // once the target is reached.
    ringParent = &scene.CreateObject("RingParent", &object.GetTransform());
    counter->HouseImage = &scene.CreateObject("Ring", &ringParent->GetTransform()).AddComponent<engine::Image>();
    pauseMarker = &scene.CreateObject("Pause", &object.GetTransform());
    // Starts hidden, so a marker found active was switched on by the counter.
    pauseMarker->SetActive(false);
    counter->HouseSpawnPause = pauseMarker;
  }

  void BuildCamera() {
    engine::GameObject& rigObject = scene.CreateObject("CameraParent");
    engine::GameObject& cameraObject = scene.CreateObject("Main Camera", &rigObject.GetTransform());
    cameraObject.AddComponent<engine::Camera>();
    follow = &cameraObject.AddComponent<CameraFollow>();
    follow->Target = &rigObject;
    rig = &rigObject.AddComponent<CameraParentController>();
  }

  // The board on a grid of `rows` by `columns` cells (the second index runs over
  // rows, the first over columns), filled by the stage builder; nothing has run yet.
  LevelStateManager& StartLevel(LevelBoard board, int rows = 14, int columns = 14) {
    // The grid has to exist before the builder places buildings on it.
    Build(rows, columns);
    level.levelName = "Test";
    level.levelPrefab = std::make_shared<LevelBoard>(std::move(board));
    root = &scene.CreateObject("Board");
    builder.BuildBoard(level, *root);
    // A problem reported by the builder fails the test but does not end it, so the whole list gets
    // printed.
    for (const std::string& problem : builder.Problems()) ADD_FAILURE() << problem;
    // Must happen before the first frame: the buildings are renamed later by role, colour and
    // count ("H1" can become "House-YELLOW-1"), while the tests go on asking for the authored
    // name. Two buildings with the same name would leave just the last one here.
    for (engine::Transform* child : root->GetTransform().Children()) byName[child->Owner().Name()] = &child->Owner();
    manager = root->GetComponent<LevelStateManager>();
    return *manager;
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.Step(kFrame);
  }
  // Adding 0.5 rounds to the nearest frame. Without it, 0.9 s could divide to just under 54 and be
  // cut to 53 frames.
  void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

  // An unknown name throws from at(); a building destroyed since the start leaves an empty
  // reference and throws the error below.
  engine::GameObject& Building(const std::string& authoredName) {
    engine::GameObject* object = byName.at(authoredName).Get();
    if (!object) throw std::runtime_error("building " + authoredName + " is gone");
    return *object;
  }
  bool Shown(const std::string& authoredName) { return Building(authoredName).ActiveSelf(); }
  int ShownCount() {
    int shown = 0;
    for (auto& [name, ref] : byName)
      if (ref.Get() && ref->ActiveSelf()) ++shown;
    return shown;
  }
  // A bad index throws, a negative one too, since it turns into a huge size_t. GetStateIndex can
  // stand one past the last stage, so its result is not always valid here.
  LevelStateBase& StageAt(int index) { return *manager->MyStates.at(static_cast<size_t>(index)); }

  // The building's route store (added when its template has none), for the hold.
  PathManager& Routes(const std::string& authoredName) {
    engine::GameObject& object = Building(authoredName);
    if (PathManager* routes = object.GetComponent<PathManager>()) return *routes;
    return object.AddComponent<PathManager>();
  }
  // A path of a single node, with the board root as its target, is enough to count as a route; no
  // road is drawn and no search runs.
  void GiveRoute(const std::string& authoredName) {
    PathNode* node = Cell(0, 0).GetPathNode();
    Routes(authoredName).AddPathTo(root, PathNodeList{engine::Ref<PathNode>(node)});
  }

  // The cells under the building's footprint markers.
  std::set<Spot> MarkedCells(const std::string& authoredName) {
    std::set<Spot> cells;
    for (const auto& point : Building(authoredName).GetComponent<SpawnerBuilding>()->AreaPoints)
      cells.insert(SpotOf(grid->GetGridBaseFromTransform(&point->GetTransform())));
    return cells;
  }
  // The pivot is the corner with the lowest indices: pivot (8, 4) with area (2, 3) gives the six
  // cells from (8, 4) to (9, 6). The result can be compared directly with MarkedCells.
  static std::set<Spot> Area(const engine::Vec2& pivot, const engine::Vec2& area) {
    std::set<Spot> cells;
    for (int i = 0; i < static_cast<int>(area.x); ++i)
      for (int j = 0; j < static_cast<int>(area.y); ++j)
        cells.insert({static_cast<int>(pivot.x) + i, static_cast<int>(pivot.y) + j});
    return cells;
  }
  int Count(GameState state) const { return static_cast<int>(std::count(raised.begin(), raised.end(), state)); }

  engine::Prefs prefs;
  std::shared_ptr<GameEvent> channel = std::make_shared<GameEvent>();
  TrafficController* traffic = nullptr;
  DayManagement* day = nullptr;
  HappinesController* happiness = nullptr;
  HouseSpawnerController* counter = nullptr;
  engine::GameObject* ringParent = nullptr;
  engine::GameObject* pauseMarker = nullptr;
  CameraFollow* follow = nullptr;
  CameraParentController* rig = nullptr;
  StageBoardBuilder builder{BuildingTemplates{ShippedBuilding("house.json"), ShippedBuilding("store3x2.json"),
                                              ShippedBuilding("main_street.json")},
                            &log};
  LevelPatternData level;
  // Null until StartLevel, like manager below.
  engine::GameObject* root = nullptr;
  LevelStateManager* manager = nullptr;
  // The references turn empty when a building is destroyed, which Building and ShownCount check
  // for.
  std::map<std::string, engine::Ref<engine::GameObject>> byName;
  std::vector<GameState> raised;
};

}  // namespace town::testing
