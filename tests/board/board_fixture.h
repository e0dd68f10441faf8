#pragma once
// A scene with a grid built from the shipped cell template, and helpers that read the
// road shape of a cell as the list of its active lanes ("bottom-top" is the lane
// entering by bottom and leaving by top).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/board_services.h"
#include "board/cell_template_loader.h"
#include "board/grid_double_road.h"
#include "board/grid_manager.h"
#include "board/point_types.h"
#include "engine/log.h"
#include "engine/scene.h"

namespace town::testing {

inline std::filesystem::path ShippedCellTemplatePath() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "templates" /
         "cell.json";
}

// Loaded once for the whole test program: every test clones the same template.
inline std::shared_ptr<const engine::ObjectTemplate> ShippedCellTemplate() {
  static const std::shared_ptr<const engine::ObjectTemplate> tmpl = [] {
    std::vector<ContentError> errors;
    auto loaded = LoadCellTemplate(ShippedCellTemplatePath(), errors);
    for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
    return loaded;
  }();
  return tmpl;
}

inline std::string LaneName(const RoadSpline& lane) {
  return std::string(PointTypeName(lane.EnterPoint)) + "-" + std::string(PointTypeName(lane.ExitPoint));
}

inline std::vector<std::string> ActiveLanes(const std::vector<RoadSpline>& lanes) {
  std::vector<std::string> names;
  for (const RoadSpline& lane : lanes)
    if (lane.IsActive) names.push_back(LaneName(lane));
  return names;
}

// Both directions of each road joining two points: {"bottom-top", "top-bottom"}.
inline std::vector<std::string> TwoWay(const std::vector<std::pair<PointType, PointType>>& roads) {
  std::vector<std::string> names;
  for (const auto& [a, b] : roads) {
    names.push_back(std::string(PointTypeName(a)) + "-" + std::string(PointTypeName(b)));
    names.push_back(std::string(PointTypeName(b)) + "-" + std::string(PointTypeName(a)));
  }
  return names;
}

// What a drawing step does to link two cells: the cell the road leaves becomes a
// road and is linked to the next one, falling back to an open end when no lane came
// of it. Budgets, events and the tutorial belong to the road-drawing tool itself.
class LinkingRoadDrawing : public engine::Component, public RoadDrawing {
 public:
  void SetCurrentGrid(GridBase* grid) override {
    current = grid;
    calls.push_back("current " + Name(grid));
  }
  void ConnectNewRaod(GridBase& grid) override {
    calls.push_back("connect " + Name(&grid));
    if (!current || &grid == before) return;
    before = current;
    current->OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
    current->SetRoad(grid);
    if (ActiveSplineCount(current->RoadSplines) == 0) current->OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
    current = &grid;
  }
  void RaiseNewRoadCreated() override { ++roadCreatedEvents; }

  static std::string Name(const GridBase* grid) { return grid ? grid->Owner().Name() : "none"; }

  GridBase* current = nullptr;
  GridBase* before = nullptr;
  std::vector<std::string> calls;
  int roadCreatedEvents = 0;
};

class BoardTest : public ::testing::Test {
 protected:
  BoardTest() {
    grid = &scene.CreateObject("GridManager").AddComponent<GridManager>(&log);
    grid->SetGridPiece(ShippedCellTemplate());
    drawing = &scene.CreateObject("RoadDrawing").AddComponent<LinkingRoadDrawing>();
    scene.System<BoardServices>().Offer(*drawing, *drawing);
  }

  void Build(int rows, int columns) { grid->InitGrid(rows, columns); }

  GridDoubleRoad& Cell(int i, int j) {
    auto* cell = dynamic_cast<GridDoubleRoad*>(grid->GetGridBaseAtIndex(engine::Vec2(i, j)));
    if (!cell) throw std::runtime_error("no cell " + std::to_string(i) + "," + std::to_string(j));
    return *cell;
  }

  // A building's entrance: a half-way cell whose entry side faces the building.
  GridDoubleRoad& Entrance(int i, int j, PointType buildingSide) {
    GridDoubleRoad& cell = Cell(i, j);
    cell.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
    cell.EnterPoint = buildingSide;
    return cell;
  }

  // A drag over the cells in order, starting on the first (a road or half-way cell).
  void Draw(const std::vector<std::pair<int, int>>& cells) {
    drawing->before = drawing->current = &Cell(cells.front().first, cells.front().second);
    for (size_t k = 1; k < cells.size(); ++k) drawing->ConnectNewRaod(Cell(cells[k].first, cells[k].second));
  }

  engine::Scene scene;
  engine::Log log;
  GridManager* grid = nullptr;
  LinkingRoadDrawing* drawing = nullptr;
};

}  // namespace town::testing
