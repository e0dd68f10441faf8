#pragma once
// A board built from the shipped cell template with the shipped building templates
// loaded, a store placer, and tools that record what placement asks of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/building_footprint.h"
#include "board/building_template_loader.h"
#include "board/house.h"
#include "board/placement_links.h"
#include "board/spawner_placement.h"
#include "board/store.h"
#include "board/store_spawner.h"
#include "core/global_variables.h"
#include "engine/collider.h"
#include "engine/ui_widgets.h"
#include "tests/board/board_fixture.h"
#include "traffic/path_node.h"

namespace town::testing {

inline std::shared_ptr<const engine::ObjectTemplate> ShippedBuilding(const std::string& name) {
  std::vector<ContentError> errors;
  auto loaded = LoadBuildingTemplate(ShippedCellTemplatePath().parent_path() / name, errors);
  for (const ContentError& error : errors) ADD_FAILURE() << error.Message();
  return loaded;
}

class RecordingTools : public engine::Component, public PlacementTools {
 public:
  bool IsWaitForAddStore() const override { return waiting; }
  void TakeDefaultHouse() override { calls.push_back("house"); }
  void TakeStore(StoreTypes kind) override { calls.push_back("store " + std::to_string(static_cast<int>(kind))); }
  void ResetTools() override { calls.push_back("reset"); }
  void RebuildTools() override { calls.push_back("rebuild"); }

  bool waiting = false;
  std::vector<std::string> calls;
};

using Spot = std::pair<int, int>;

inline Spot SpotOf(const engine::Vec2& v) { return {static_cast<int>(v.x), static_cast<int>(v.y)}; }
inline Spot SpotOf(const GridBase* cell) { return cell ? SpotOf(cell->GridRowColumn) : Spot{-99, -99}; }

class PlacementTest : public BoardTest {
 protected:
  static constexpr int kRotations[4] = {-360, -270, -180, -90};

  // A square board of `size` cells a side.
  explicit PlacementTest(int size = 15) {
    GlobalVariables::Reset();
    Build(size, size);
    spawner = &scene.CreateObject("StoreSpawner").AddComponent<StoreSpawner>();
    spawner->HousePrefab = ShippedBuilding("house.json");
    const auto store3x2 = ShippedBuilding("store3x2.json");
    for (StoreTypes kind : {StoreTypes::GROCERY, StoreTypes::ELECTRONIC, StoreTypes::CLOTHES})
      spawner->StorePrefabList.push_back({store3x2, kind});
    tools = &scene.CreateObject("Tools").AddComponent<RecordingTools>();
    scene.System<PlacementLinks>().Offer(*tools, *tools);
  }
  ~PlacementTest() override { GlobalVariables::Reset(); }

  // A finger put down and lifted over cell (i, j) while placing.
  void Release(int i, int j, StoreSpawner::InputActionTypes action, StoreTypes kind = StoreTypes::GROCERY) {
    engine::RaycastHit hit;
    hit.collider = Cell(i, j).Owner().GetComponentInChildren<engine::Collider>(true);
    hit.point = Cell(i, j).GetTransform().Position();
    spawner->InputInterpretor(hit, engine::TouchPhase::Began, action, kind);
    spawner->InputInterpretor(hit, engine::TouchPhase::Ended, action, kind);
  }

  // The cells under a building's footprint markers.
  std::set<Spot> MarkedCells(const SpawnerBuilding& building) {
    std::set<Spot> cells;
    for (const auto& point : building.AreaPoints)
      cells.insert(SpotOf(grid->GetGridBaseFromTransform(&point->GetTransform())));
    return cells;
  }

  static std::set<Spot> Area(const engine::Vec2& pivot, const engine::Vec2& area) {
    std::set<Spot> cells;
    for (int i = 0; i < static_cast<int>(area.x); ++i)
      for (int j = 0; j < static_cast<int>(area.y); ++j)
        cells.insert({static_cast<int>(pivot.x) + i, static_cast<int>(pivot.y) + j});
    return cells;
  }

  // The cell under the building's entrance marker.
  Spot MarkerEntrance(const SpawnerBuilding& building) {
    return SpotOf(grid->GetGridBaseHalfWay(&building.Placement()->HalfWayPoint->GetTransform()));
  }

  static Spot Step(Spot cell, PointType side) {
    const engine::Vec2 step = SideOffset(side);
    return {cell.first + static_cast<int>(step.x), cell.second + static_cast<int>(step.y)};
  }

  template <class T>
  T* Only() {
    const std::vector<T*> all = scene.FindAll<T>(true);
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nullptr : all.front();
  }

  StoreSpawner* spawner = nullptr;
  RecordingTools* tools = nullptr;
};

}  // namespace town::testing
