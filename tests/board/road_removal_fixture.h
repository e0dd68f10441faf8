#pragma once
// A played board for road removal: the drawing board of road_drawing_fixture.h with
// road removal, the delete tool (whose notice can be seen) and the store placer whose
// store-created event every trip scheduler listens to. Roads are laid with the real
// drawing step; deleting is a finger slid over cells with the delete action. A
// vehicle registered on a cell's path node holds the cell until it is taken off.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/delete_roads.h"
#include "board/store_spawner.h"
#include "economy/tool_delete.h"
#include "engine/spline.h"
#include "tests/board/road_drawing_fixture.h"
#include "traffic/car_controller_new.h"
#include "traffic/path_node.h"

namespace town::testing {

using Cells = std::vector<std::pair<int, int>>;

class RoadRemovalTest : public RoadDrawingTest {
 protected:
  RoadRemovalTest() {
    removal = &scene->CreateObject("DeleteRoads").AddComponent<DeleteRoads>();
    engine::GameObject& deleteTool = scene->CreateObject("ToolDelete", &tools->Owner().GetTransform());
    deletion = &deleteTool.AddComponent<ToolDelete>();
    deletion->ToolType = DoubleWay::InputActionTypes::DELETE_ROAD;
    deletion->NoMoveLeftText = &scene->CreateObject("NoMoveLeftText", &deleteTool.GetTransform());
    deletion->NoMoveLeftText->SetActive(false);
    tools->AllTools.emplace_back(deletion);
    StoreSpawner& spawner = scene->CreateObject("StoreSpawner").AddComponent<StoreSpawner>();
    spawner.OnNewStoreCreated.Add([this] { ++storeCreatedEvents; });
  }

  // The level starts with plenty of road pieces and `deletions` deletions.
  void StartLevelWith(int deletions) {
    LevelData record;
    record.RoadCount = 100;
    record.DeleteCount = deletions;
    tools->SetLevelSettings(record);
    grid->InitGrid(kBoardSize, kBoardSize);
    Frames(1);
  }

  // A building's entrance as setting the building leaves it: a half-way cell with
  // its stub, entered from the building's side, whose node faces the building.
  GridDoubleRoad& BuildingEntrance(int i, int j, PointType buildingSide) {
    GridDoubleRoad& cell = Entrance(i, j, buildingSide);
    cell.GetPathNode()->NodeExitPoint = buildingSide;
    return cell;
  }

  // The drawing steps of a drag from the first cell (a road or half-way cell) over
  // the others, as the touch interpreter takes them.
  void Lay(const Cells& cells) {
    drawing->CurrentGrid = drawing->BeforeGrid = &Cell(cells.front().first, cells.front().second);
    for (size_t k = 1; k < cells.size(); ++k) drawing->ConnectNewRaod(Cell(cells[k].first, cells[k].second));
  }

  // A finger slid over the cells with the delete action, then lifted.
  void SlideToDelete(const Cells& cells) {
    drawing->SetInputActionToDeleteRoad();
    Press(Over(cells.front().first, cells.front().second));
    for (size_t k = 1; k < cells.size(); ++k) MoveTo(Over(cells[k].first, cells[k].second));
    Release(Over(cells.back().first, cells.back().second));
  }

  // A vehicle standing on the cell: registered on its node until Leave.
  CarControllerNew& Park(int i, int j) {
    // The object stays inactive: only the registration matters to the cell.
    engine::GameObject& object = scene->CreateObject("Car " + std::to_string(i) + "," + std::to_string(j));
    object.SetActive(false);
    CarControllerNew& car = object.AddComponent<CarControllerNew>();
    Cell(i, j).GetPathNode()->CarsOnTheNode.emplace_back(&car);
    return car;
  }
  void Leave(int i, int j) { Cell(i, j).GetPathNode()->CarsOnTheNode.clear(); }

  std::vector<std::string> Lanes(int i, int j) { return ActiveLanes(Cell(i, j).RoadSplines); }

  // The paint of every active lane of the list (none for an unpainted lane).
  static std::vector<engine::Vec4> PaintOf(const std::vector<RoadSpline>& lanes) {
    std::vector<engine::Vec4> paint;
    for (const RoadSpline& lane : lanes) {
      if (!lane.IsActive) continue;
      const engine::Spline* curve = lane.Spline.Get();
      const LanePaint* look = curve ? curve->Owner().GetComponent<LanePaint>() : nullptr;
      paint.push_back(look ? look->Material : engine::Vec4(-1.0f));
    }
    return paint;
  }

  // The lane curves the cell holds in the scene that are shown: clones of its
  // "Lane ..." templates and of the "Corner ..." ones of the block it is lowest in.
  static int ShownLaneCurves(const GridBase& cell) {
    int shown = 0;
    for (const engine::Transform* child : cell.GetTransform().Children()) {
      const std::string& name = child->Owner().Name();
      shown += (name.starts_with("Lane ") || name.starts_with("Corner ")) && child->Owner().ActiveSelf();
    }
    return shown;
  }

  static bool StubShown(const GridBase& cell) { return cell.HalfWayRoadFix && cell.HalfWayRoadFix->ActiveSelf(); }

  DeleteRoads* removal = nullptr;
  ToolDelete* deletion = nullptr;
  int storeCreatedEvents = 0;
};

}  // namespace town::testing
