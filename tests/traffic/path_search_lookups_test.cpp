// The constant-time lookups against plain scans: the grid's cell by indices and by
// place, and the path search's node by coordinates, over boards that move, boards
// built twice (two cells per indices) and cells that go; and a search after a node
// went, which must neither touch the node nor answer otherwise than a search over
// the nodes that are left.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "board/grid_base.h"
#include "tests/traffic/pathfinding_fixture.h"
#include "tests/traffic/pathfinding_reference.h"

namespace town::testing {
namespace {

// The lookups written as the plain scans they replace.
GridBase* ScanByIndex(const GridManager& grid, const engine::Vec2& index) {
  for (const engine::Ref<GridBase>& ref : grid.AllList)
    if (GridBase* cell = ref.Get())
      if (engine::NearlyEqual(cell->GridRowColumn, index)) return cell;
  return nullptr;
}

GridBase* ScanByPlace(const GridManager& grid, const engine::Vec3& point) {
  for (const engine::Ref<GridBase>& ref : grid.AllList)
    if (GridBase* cell = ref.Get())
      if (glm::length(cell->GetTransform().Position() - point) < 1.5f) return cell;
  return nullptr;
}

struct LookupCase {
  const char* name;
  int rows, columns;
  bool buildTwice;     // a second build lays a second cell on every place
  bool moveBoard;      // the board's parent moves after the first lookups
  bool destroySome;    // some cells go after the first lookups
};
void PrintTo(const LookupCase& c, std::ostream* out) { *out << c.name; }

const LookupCase kLookupCases[] = {
    {"Plain", 7, 11, false, false, false},
    {"OneCell", 1, 1, false, false, false},
    {"OneRow", 1, 9, false, false, false},
    {"BuiltTwice", 5, 6, true, false, false},
    {"Moved", 6, 6, false, true, false},
    {"CellsGone", 8, 5, false, false, true},
    {"BuiltTwiceAndCellsGone", 4, 4, true, false, true},
};

class GridLookupTest : public PathfindingTest, public ::testing::WithParamInterface<LookupCase> {
 protected:
  // Every lookup the game makes, at random indices and places around the board,
  // against the scans.
  void ExpectLookupsAgree(int rows, int columns) {
    std::uniform_int_distribution<int> i(-2, columns + 1), j(-2, rows + 1);
    std::uniform_real_distribution<float> jitter(-2.0f, 2.0f), unit(0.0f, 1.0f);
    engine::GameObject& marker = scene.CreateObject("Marker");
    for (int k = 0; k < 400; ++k) {
      engine::Vec2 index(static_cast<float>(i(random)), static_cast<float>(j(random)));
      if (unit(random) < 0.1f) index.x += 0.5f;  // between cells
      if (unit(random) < 0.1f) index.y += 1e-6f;  // close enough to count as whole
      SCOPED_TRACE("index " + std::to_string(index.x) + "," + std::to_string(index.y));
      ASSERT_EQ(grid->GetGridBaseAtIndex(index), ScanByIndex(*grid, index));

      // A place near a cell centre (or near where one would be), sometimes raised.
      const GridBase* near = ScanByIndex(*grid, glm::round(index));
      engine::Vec3 point = near ? near->GetTransform().Position() : engine::Vec3(index.y * 20.0f, 0.0f, index.x * 20.0f);
      point += engine::Vec3(jitter(random), unit(random) < 0.2f ? jitter(random) : 0.0f, jitter(random));
      marker.GetTransform().SetPosition(point);
      ASSERT_EQ(grid->GetGridBaseFromTransform(&marker.GetTransform()), ScanByPlace(*grid, point));
      ASSERT_EQ(grid->GetGridBaseHalfWay(&marker.GetTransform()), ScanByPlace(*grid, point));
    }
  }

  std::mt19937 random{61};
};

TEST_P(GridLookupTest, AnswersAsAScanOfTheCellList) {
  const LookupCase c = GetParam();
  engine::GameObject& parent = scene.CreateObject("Board");
  grid->SetGridParent(&parent);
  Build(c.rows, c.columns);
  if (c.buildTwice) Build(c.rows, c.columns);
  ExpectLookupsAgree(c.rows, c.columns);

  if (c.moveBoard) parent.GetTransform().SetPosition({7.0f, 0.0f, -3.0f});
  if (c.destroySome) {
    for (std::size_t k = 0; k < grid->AllList.size(); k += 3) scene.Destroy(grid->AllList[k]->Owner());
    scene.Step(0.0f);
  }
  ExpectLookupsAgree(c.rows, c.columns);
}

INSTANTIATE_TEST_SUITE_P(Boards, GridLookupTest, ::testing::ValuesIn(kLookupCases),
                         [](const ::testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

TEST_F(PathfindingTest, FindPathNodeAnswersAsAScanOfTheNodeList) {
  BuildBoard(6, 9);
  ReferencePathfinding plain([&] {
    std::vector<PathNode*> nodes;
    for (const engine::Ref<PathNode>& ref : search->AllPathNodes()) nodes.push_back(ref.Get());
    return nodes;
  }());
  for (int32_t x = -2; x <= 10; ++x)
    for (int32_t y = -2; y <= 7; ++y) EXPECT_EQ(search->FindPathNode(x, y), plain.FindPathNode(x, y)) << x << "," << y;
}

// A straight road along y = 1 from x = 0 to 6, and a detour through y = 2.
class SearchAfterANodeWentTest : public PathfindingTest {
 protected:
  void SetUp() override {
    BuildBoard(4, 7);
    for (int32_t x = 0; x < 7; ++x) {
      for (int32_t y = 1; y <= 2; ++y) {
        if (x > 0) Lane(x, y, PointType::right, PointType::left);
        if (x < 6) Lane(x, y, PointType::left, PointType::right);
        Lane(x, y, y == 1 ? PointType::bottom : PointType::top, y == 1 ? PointType::top : PointType::bottom);
      }
    }
  }

  std::vector<PathNode*> LiveNodes() const {
    std::vector<PathNode*> nodes;
    for (const engine::Ref<PathNode>& ref : search->AllPathNodes())
      if (PathNode* node = ref.Get()) nodes.push_back(node);
    return nodes;
  }
};

TEST_F(SearchAfterANodeWentTest, RoutesAroundItAndWritesOnlyTheNodesLeft) {
  ASSERT_EQ(Cells(search->FindPath(0, 1, 6, 1)).size(), 7u);  // the straight road, kept from here on
  scene.Destroy(At(3, 1).Owner());
  scene.Step(0.0f);

  std::vector<PathNode*> nodes = LiveNodes();
  ReferencePathfinding plain(nodes);
  struct Scratch {
    int32_t g, h, f;
    const PathNode* previous;
    bool operator==(const Scratch&) const = default;
  };
  auto snapshot = [&] {
    std::vector<Scratch> all;
    for (const PathNode* n : nodes) all.push_back({n->GCost, n->HCost, n->FCost, n->PreviousNode.Get()});
    return all;
  };
  const std::vector<Scratch> before = snapshot();
  const std::vector<PathNode*>* expected = plain.FindPath(0, 1, 6, 1);
  ASSERT_NE(expected, nullptr);
  const std::vector<PathNode*> expectedRoute = *expected;
  const std::vector<Scratch> expectedScratch = snapshot();
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    nodes[k]->GCost = before[k].g;
    nodes[k]->HCost = before[k].h;
    nodes[k]->FCost = before[k].f;
    nodes[k]->PreviousNode = const_cast<PathNode*>(before[k].previous);
  }

  const PathNodeList* route = search->FindPath(0, 1, 6, 1);
  ASSERT_NE(route, nullptr);
  std::vector<PathNode*> cells;
  for (const engine::Ref<PathNode>& node : *route) cells.push_back(node.Get());
  EXPECT_EQ(cells, expectedRoute);
  EXPECT_EQ(cells.size(), 9u);  // up to y = 2 and back down round the gap
  EXPECT_EQ(snapshot(), expectedScratch);
  EXPECT_EQ(search->FindPath(3, 1, 6, 1), nullptr);  // no node to start from
}

}  // namespace
}  // namespace town::testing
