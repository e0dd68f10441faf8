// The level in a real window under a virtual display: a tap starts play, a mouse
// drag through SDL's event queue draws a road, and the road's asphalt shows where
// the cells are.
#include <gtest/gtest.h>

#include "board/road_spline.h"
#include "tests/app/desktop/window/level_window.h"

namespace town {
namespace {

using LevelDrawWindow = LevelWindow;

TEST_F(LevelDrawWindow, AMouseDragAfterTapToPlayDrawsARoadThatShowsAsAsphalt) {
  Frames(3);
  ASSERT_NE(app->Level().camera, nullptr);
  // Roads are drawn from a road: from the middle of the level's initial road, three
  // cells sideways across empty ground.
  const std::vector<GridBase*> cells = CellsBesideTheInitialRoad(3);
  ASSERT_EQ(cells.size(), 4u);
  for (size_t k = 1; k < cells.size(); ++k) {
    ASSERT_NE(cells[k], nullptr);
    ASSERT_EQ(cells[k]->OccupiedType, GridOccuiedTypes::NONE);
  }
  TapToPlay();
  DragThrough(cells);

  // The middle cells are road now, with lanes both ways.
  for (size_t k = 1; k + 1 < cells.size(); ++k) {
    EXPECT_EQ(cells[k]->OccupiedType, GridOccuiedTypes::TWO_WAY_ROAD) << "cell " << k;
    EXPECT_GE(ActiveSplineCount(cells[k]->RoadSplines), 2) << "cell " << k;
  }
  // And the picture shows asphalt on both lanes of each, grass beside them.
  const LevelPicture picture = Grab("level-road");
  for (size_t k = 1; k + 1 < cells.size(); ++k) {
    const engine::Vec3 centre = cells[k]->GetTransform().Position();
    // The road runs along x here: its two lanes lie 5 units either side in z.
    for (float side : {-5.0f, 5.0f})
      EXPECT_TRUE(picture.Asphalt(ScreenOf(centre + engine::Vec3(0.0f, 0.0f, side)))) << "cell " << k << " lane " << side;
    EXPECT_FALSE(picture.Asphalt(ScreenOf(centre + engine::Vec3(0.0f, 0.0f, 30.0f)))) << "beside cell " << k;
  }
}

}  // namespace
}  // namespace town
