#include "app/desktop/ui_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/desktop/icon_badges.h"
#include "app/desktop/ui_fonts.h"
#include "engine/camera.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "game/startup_scene.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

constexpr TextureId kAtlasTexture = 9;

// A 400 x 300 screen with a canvas at one pixel per unit.
class UiPainterTest : public ::testing::Test {
 protected:
  UiPainterTest() {
    ui.SetScreenSize({400, 300});
    canvas.AddComponent<engine::UiCanvas>().referenceResolution = {400, 300};
  }

  engine::GameObject& Widget(engine::GameObject& parent, Vec2 corner, Vec2 size) {
    engine::GameObject& object = scene.CreateObject("w", &parent.GetTransform());
    object.AddComponent<engine::UiRect>().Pin({0, 0}, corner, size);
    return object;
  }

  const UiBatcher& Paint() {
    scene.Step(1.0f / 60.0f);
    ui.CollectDrawList(items);
    batcher.Begin(400, 300);
    painter.Paint(items, atlas, kAtlasTexture, batcher);
    return batcher;
  }

  // The box around every vertex drawn.
  Rect Bounds() const {
    Rect r{Vec2{1e9f}, Vec2{-1e9f}};
    for (const UiVertex& v : batcher.Vertices()) {
      r.min = glm::min(r.min, v.position);
      r.max = glm::max(r.max, v.position);
    }
    return r;
  }

  engine::Scene scene;
  engine::UiSystem& ui = scene.System<engine::UiSystem>();
  engine::GameObject& canvas = scene.CreateObject("Canvas");
  FontAtlas atlas;  // no faces: labels show as boxes
  UiPainter painter;
  UiBatcher batcher;
  std::vector<engine::UiDrawItem> items;
};

TEST_F(UiPainterTest, ImagesShowTheirFillInTheirRectangle) {
  struct Case {
    const char* name;
    engine::FillMethod method;
    bool fromEnd;
    const char* sprite;
    Rect expected;
  };
  // The image sits at (100, 100) and is 80 x 40; fill amount 0.25.
  const Case cases[] = {
      {"no fill", engine::FillMethod::None, false, "", {{100, 100}, {180, 140}}},
      {"bar from the left", engine::FillMethod::Horizontal, false, "", {{100, 100}, {120, 140}}},
      {"bar from the right", engine::FillMethod::Horizontal, true, "", {{160, 100}, {180, 140}}},
      {"bar from the bottom", engine::FillMethod::Vertical, false, "", {{100, 100}, {180, 110}}},
      {"rounded bar from the top", engine::FillMethod::Vertical, true, "rounded", {{99.5f, 129.5f}, {180.5f, 140.5f}}},
      // A dial of radius 20 in the middle, a quarter turn clockwise from twelve.
      {"dial", engine::FillMethod::Radial, false, "ring", {{140, 120}, {160.5f, 140.5f}}},
      {"dial the other way", engine::FillMethod::Radial, true, "", {{119.5f, 120}, {140, 140.5f}}},
  };
  engine::GameObject& object = Widget(canvas, {100, 100}, {80, 40});
  engine::Image& image = object.AddComponent<engine::Image>(Vec4{0.2f, 0.4f, 0.6f, 1.0f});
  image.fillAmount = 0.25f;
  for (const Case& c : cases) {
    image.fillMethod = c.method;
    image.fillFromEnd = c.fromEnd;
    image.sprite = c.sprite;
    Paint();
    ASSERT_FALSE(batcher.Vertices().empty()) << c.name;
    const Rect bounds = Bounds();
    EXPECT_NEAR(bounds.min.x, c.expected.min.x, 0.6f) << c.name;
    EXPECT_NEAR(bounds.min.y, c.expected.min.y, 0.6f) << c.name;
    EXPECT_NEAR(bounds.max.x, c.expected.max.x, 0.6f) << c.name;
    EXPECT_NEAR(bounds.max.y, c.expected.max.y, 0.6f) << c.name;
  }
  image.fillAmount = 0.0f;
  Paint();
  EXPECT_TRUE(batcher.Vertices().empty()) << "an empty dial draws nothing";
}

TEST_F(UiPainterTest, ControlsTintTheirImageByState) {
  engine::GameObject& object = Widget(canvas, {10, 10}, {100, 40});
  object.AddComponent<engine::Image>(Vec4{1.0f, 0.5f, 0.0f, 1.0f});
  engine::Button& button = object.AddComponent<engine::Button>();
  Paint();
  EXPECT_EQ(batcher.Vertices().at(0).rgba, PackColour({1.0f, 0.5f, 0.0f, 1.0f}));
  button.interactable = false;
  Paint();
  EXPECT_EQ(batcher.Vertices().at(0).rgba, PackColour(Vec4{1.0f, 0.5f, 0.0f, 1.0f} * button.disabledTint));
}

TEST_F(UiPainterTest, WithoutAFontLabelsShowBoxesAndAnEditedFieldACaret) {
  engine::GameObject& object = Widget(canvas, {0, 0}, {200, 50});
  engine::Label& label = object.AddComponent<engine::Label>("ab c");
  label.color = {0.9f, 0.1f, 0.1f, 1.0f};
  label.fontSize = 20;
  Paint();
  ASSERT_EQ(batcher.Vertices().size(), 3u * 6u);  // a box per visible character
  for (const UiVertex& v : batcher.Vertices()) {
    EXPECT_EQ(v.rgba, PackColour(label.color));
    EXPECT_TRUE(Rect({0, 0}, {200, 50}).Contains(v.position));
  }

  engine::TextField& field = object.AddComponent<engine::TextField>();
  field.textLabel = &label;
  ui.Focus(field);
  Paint();
  EXPECT_EQ(batcher.Vertices().size(), 4u * 6u);
}

TEST_F(UiPainterTest, LightTextGetsADarkRimAndDarkTextNone) {
  // A white count on a white tool button must still read: light text is drawn over
  // eight dark copies of itself; dark text on light panels needs none.
  struct Case {
    const char* what;
    Vec4 colour;
    size_t copies;
  };
  const Case cases[] = {
      {"white", {1, 1, 1, 1}, 9},
      {"pale yellow", {1, 0.95f, 0.6f, 1}, 9},
      {"dark grey", {0.15f, 0.15f, 0.15f, 1}, 1},
      {"red", {0.9f, 0.1f, 0.1f, 1}, 1},
  };
  engine::GameObject& object = Widget(canvas, {0, 0}, {200, 50});
  engine::Label& label = object.AddComponent<engine::Label>("12");
  label.fontSize = 36;
  for (const Case& c : cases) {
    label.color = c.colour;
    Paint();
    const std::vector<UiVertex>& v = batcher.Vertices();
    ASSERT_EQ(v.size(), c.copies * 2u * 6u) << c.what;
    // The letters themselves come last, on top, in the label's colour.
    for (size_t k = v.size() - 12; k < v.size(); ++k) EXPECT_EQ(v[k].rgba, PackColour(c.colour)) << c.what;
    if (c.copies > 1) {
      EXPECT_EQ(v[0].rgba, PackColour(UiPainter::kTextRimColour)) << c.what;
      EXPECT_NE(v[0].position, v[v.size() - 12].position) << c.what << ": the rim is shifted off the letter";
    }
  }
}

TEST_F(UiPainterTest, IconSpritesAreRoundBadgesWithTheirText) {
  struct Case {
    const char* sprite;
    const char* text;
  };
  const Case cases[] = {{"NoRoad", "!"}, {"NoGrocery", "G"}, {"StoreClothes", "C"}, {"Set", "OK"}};
  engine::GameObject& object = Widget(canvas, {100, 100}, {64, 64});
  engine::Image& image = object.AddComponent<engine::Image>();
  for (const Case& c : cases) {
    image.sprite = c.sprite;
    ASSERT_EQ(ShapeOfSprite(c.sprite), SpriteShape::Badge) << c.sprite;
    Paint();
    const std::vector<UiVertex>& v = batcher.Vertices();
    // The text's glyph boxes (no font here) close the badge, each over its dark rim.
    const size_t glyphs = std::string_view(c.text).size();
    ASSERT_GT(v.size(), glyphs * 9u * 6u) << c.sprite;
    const Rect bounds = Bounds();
    EXPECT_NEAR(bounds.Width(), 64.0f, 2.0f) << c.sprite << ": a disc across the icon";
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [&](const UiVertex& x) {
      return x.rgba == PackColour(BadgeForSprite(c.sprite)->colour);
    })) << c.sprite << ": the badge's colour fills it";
    EXPECT_EQ(v.back().rgba, PackColour({1, 1, 1, 1})) << c.sprite << ": white text on top";
  }
  EXPECT_EQ(ShapeOfSprite("Panel"), SpriteShape::Rounded) << "names that are no icon keep their own look";
  EXPECT_EQ(BadgeForSprite("Panel"), nullptr);
}

TEST_F(UiPainterTest, InformingWorldPopupsStayReadableWhilePopupsWithButtonsKeepTheirTrueSize) {
  // A camera looking along +z at a pop-up on the world's origin: 64 canvas units of
  // 0.05 world units each.
  engine::GameObject& eye = scene.CreateObject("Camera");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetViewport(400, 300);
  engine::GameObject& popup = scene.CreateObject("Popup");
  auto& world = popup.AddComponent<engine::UiCanvas>();
  world.mode = engine::CanvasMode::WorldSpace;
  world.worldScale = 0.05f;
  popup.AddComponent<engine::UiRect>().sizeDelta = {64, 64};
  engine::GameObject& icon = scene.CreateObject("Icon", &popup.GetTransform());
  icon.AddComponent<engine::UiRect>().sizeDelta = {64, 64};
  icon.AddComponent<engine::Image>().sprite = "NoRoad";
  // The pixels a canvas unit truly spans at a distance, as the camera projects it.
  auto trueScale = [&](float distance) {
    const float pixelsPerWorldUnit =
        150.0f / (distance * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    return pixelsPerWorldUnit * world.worldScale;
  };
  struct Case {
    const char* what;
    float distance;
    bool button;
    float width;
  };
  const Case cases[] = {
      {"far, informing: grown to the floor", 100.0f, false, 64.0f * UiPainter::kMinWorldPixelScale},
      {"far, with a button: its true size", 100.0f, true, 64.0f * trueScale(100.0f)},
      {"close, informing: its true size", 4.0f, false, 64.0f * trueScale(4.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eye.GetTransform().SetPosition({0.0f, 0.0f, -c.distance});
    if (c.button && !icon.GetComponent<engine::Button>()) icon.AddComponent<engine::Button>();
    Paint();
    const Rect bounds = Bounds();
    EXPECT_NEAR(bounds.Width(), c.width, 1.5f);
    EXPECT_NEAR(bounds.Center().x, 200.0f, 1.0f) << "about the pop-up's point";
    EXPECT_NEAR(bounds.Center().y, 150.0f, 1.0f);
  }
}

TEST_F(UiPainterTest, AScrollViewClipsWhatItHolds) {
  engine::GameObject& window = Widget(canvas, {50, 50}, {100, 100});
  window.AddComponent<engine::Image>();
  window.AddComponent<engine::ScrollView>();
  // Rows 60 high from the window's top down: the third starts below the window.
  for (int row = 0; row < 3; ++row)
    Widget(window, {0, 40 - 60.0f * row}, {100, 60}).AddComponent<engine::Image>();
  Paint();
  const std::vector<UiBatch>& batches = batcher.Batches();
  ASSERT_EQ(batches.size(), 2u);
  EXPECT_EQ(batches[0].scissor, (ScissorBox{0, 0, 400, 300}));
  EXPECT_EQ(batches[1].scissor, (ScissorBox{50, 50, 100, 100}));
  EXPECT_EQ(batches[1].vertexCount, 2u * 6u) << "the row wholly outside the window is not drawn";
}

TEST(UiPainterDemoHud, TheWholeHudIsTwoBatches) {
  // Rectangles and text share the atlas, so only the scroll view's clip splits
  // the frame: everything before the list's rows, then the rows.
  engine::Scene scene;
  BuildStartupScene(scene);
  scene.System<engine::UiSystem>().SetScreenSize({1280, 720});
  scene.Step(1.0f / 60.0f);
  std::vector<engine::UiDrawItem> items;
  scene.System<engine::UiSystem>().CollectDrawList(items);
  FontAtlas atlas;
  for (const std::filesystem::path& folder : FontFolders())
    if (std::ifstream in(folder / kRegularFontFile, std::ios::binary); in) {
      std::string error;
      atlas.LoadFace(FontFace::Regular,
                     {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, error);
      break;
    }
  UiBatcher batcher;
  batcher.Begin(1280, 720);
  UiPainter painter;
  painter.Paint(items, atlas, kAtlasTexture, batcher);
  EXPECT_EQ(batcher.Batches().size(), 2u);
  EXPECT_GT(batcher.Vertices().size(), 1000u);
}

}  // namespace
}  // namespace town
