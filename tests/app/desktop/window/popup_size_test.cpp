// The pop-up over a store being placed (turn, move, delete, set) is big enough to
// read and to hit with a mouse in the default window, close up and in the map view:
// its buttons' rectangles, the pixels drawn in them, and a click off a button's
// centre that still takes the store back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board/double_way.h"
#include "board/store.h"
#include "board/store_spawner.h"
#include "camera/camera_follow.h"
#include "core/global_variables.h"
#include "economy/tool_store.h"
#include "economy/tools_manager.h"
#include "engine/scene.h"
#include "engine/ui_system.h"
#include "game/map_view_button.h"
#include "tests/app/desktop/window/level_window.h"
#include "traffic/path_calculation_controller.h"
#include "traffic/path_node.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;

// The pop-up's buttons must take a mouse comfortably: at least this many pixels
// each way in the default window.
constexpr float kMinButtonPixels = 40.0f;

class StorePopupWindow : public LevelWindow {
 protected:
  void Configure(DesktopOptions& options) override {
    options.size = {1280, 720};  // the default window
    options.level = 3;           // a level with a store in the budget
  }
  void TearDown() override { SaveLoad::ResetInMemory(); }

  engine::UiSystem& Ui() { return app->Scene().System<engine::UiSystem>(); }
  Rect ScreenRectOfObject(const engine::GameObject& object) { return Ui().FrameOf(object).Screen(); }

  // The store tool of a kind the budget has, chosen on the tool bar. The kind's
  // click hides its pop-up; its release must not also put a store on the board
  // under the vanished button.
  void ChooseAStoreKind() {
    ToolsManager& tools = *ToolsManager::Instance;
    const engine::Transform* open = tools.Container->GetTransform().Find("SelectStoreButton");
    ASSERT_NE(open, nullptr);
    Click(ScreenRectOfObject(open->Owner()).Center());
    Frames(5);
    for (ToolStore* tool : app->Scene().FindAll<ToolStore>())
      if (tools.StoreCount(tool->StoreType) > 0) {
        const size_t storesBefore = app->Scene().FindAll<Store>().size();
        Click(ScreenRectOfObject(tool->Owner()).Center());
        Frames(5);
        ASSERT_EQ(DoubleWay::Instance->CurrentInputActionType, DoubleWay::InputActionTypes::ADD_STORE_3X2);
        ASSERT_EQ(app->Scene().FindAll<Store>().size(), storesBefore) << "the kind's click also placed a store";
        return;
      }
    FAIL() << "the level's budget has no store";
  }

  // Free ground where a store and its entrance fit, nearest the window's middle
  // and clear of the play screen's panels.
  std::optional<Vec2> AStorePlace() {
    const GridManager& grid = *GridManager::Instance;
    std::optional<Vec2> best;
    float bestDistance = 1e9f;
    const Vec2 middle{kSize1280.x * 0.5f, kSize1280.y * 0.5f};
    for (int i = 0; i < grid.GridColumnCount; ++i)
      for (int j = 0; j < grid.GridRowCount; ++j) {
        const Vec2 index{static_cast<float>(i), static_cast<float>(j)};
        const auto nodes = StoreSpawner::Instance->CheckStoreAreaAvailability(
            index, GlobalVariables::Store3x2OccupiedArea, GlobalVariables::Store3x2DefaultHalfWayOffset);
        if (!nodes || !std::all_of(nodes->begin(), nodes->end(), [](const PathNode* n) { return n->AvailableForSpawn; }))
          continue;
        const Vec2 pixel = ScreenOf(grid.GetGridWorldPosition(index));
        if (pixel.x < 100 || pixel.y < 100 || pixel.x > kSize1280.x - 100 || pixel.y > kSize1280.y - 100) continue;
        if (Ui().IsPointerOverUi(pixel)) continue;
        if (const float d = glm::distance(pixel, middle); d < bestDistance) {
          best = pixel;
          bestDistance = d;
        }
      }
    return best;
  }

  Store* StoreWithOpenPopup() {
    for (const engine::Ref<Store>& store : PathCalculationController::Instance->AllStoresInScene)
      if (Store* alive = store.Get(); alive && alive->Popup && alive->Popup->ActiveInHierarchy()) return alive;
    return nullptr;
  }

  static constexpr Vec2 kSize1280{1280.0f, 720.0f};
};

bool Red(const unsigned char* p) { return p[0] > 170 && p[1] < 90 && p[2] < 90; }

TEST_F(StorePopupWindow, ItsButtonsAreBigEnoughToPressCloseUpAndInTheMapView) {
  Frames(3);
  TapToPlay();
  ChooseAStoreKind();
  const std::optional<Vec2> place = AStorePlace();
  ASSERT_TRUE(place) << "no free place for a store on the screen";
  ASSERT_EQ(StoreWithOpenPopup(), nullptr) << "no store is being placed yet";
  Click(*place);
  Frames(5);
  Store* store = StoreWithOpenPopup();
  ASSERT_NE(store, nullptr) << "the tap placed a store with its pop-up";
  const engine::Ref<Store> placed(store);

  struct View {
    const char* name;
    bool mapView;
  };
  for (const View view : {View{"close up", false}, View{"map view", true}}) {
    SCOPED_TRACE(view.name);
    if (view.mapView) {
      const engine::Transform* button = app->Level().screen.canvas->GetTransform().Find("MapViewButton");
      ASSERT_NE(button, nullptr);
      Click(ScreenRectOfObject(button->Owner()).Center());
      Frames(90);  // the camera glides out
      ASSERT_TRUE(app->Level().camera->Owner().GetComponent<CameraFollow>()->IsAtTheZoomOutMapView);
    }
    const LevelPicture picture = Grab(std::string("store-popup-") + (view.mapView ? "map-view" : "close-up"));
    for (const char* name : {"Rotate", "Move", "Delete", "Set"}) {
      SCOPED_TRACE(name);
      const engine::Transform* button = placed->Popup->GetTransform().Find(name);
      ASSERT_NE(button, nullptr);
      const Rect rect = ScreenRectOfObject(button->Owner());
      EXPECT_GE(rect.Width(), kMinButtonPixels);
      EXPECT_GE(rect.Height(), kMinButtonPixels);
    }
    // What is drawn is that size too: the delete button's red badge fills most of
    // its rectangle (a disc covers 79% of its square, less the white rim).
    const Rect remove = ScreenRectOfObject(placed->Popup->GetTransform().Find("Delete")->Owner());
    EXPECT_GT(picture.Count(remove, Red), 0.35f * remove.Width() * remove.Height());
  }

  // A click well off the delete button's centre, where a button of a dozen pixels
  // would not reach, still takes the store back.
  const Rect remove = ScreenRectOfObject(placed->Popup->GetTransform().Find("Delete")->Owner());
  const float off = remove.Width() * 0.3f;
  Click(remove.Center() + Vec2{off, -off});
  Frames(5);
  EXPECT_FALSE(placed.Get()) << "the store was taken back";
}

}  // namespace
}  // namespace town
