#include "game/startup_scene.h"

#include <cmath>

#include "engine/visual.h"

namespace town {
namespace {

using engine::GameObject;
using engine::MeshKind;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// ---- board ---------------------------------------------------------------------

// Tiles leave a thin gap of ground between them, which reads as the grid lines.
constexpr float kTileGap = 0.6f;
// Tiles float this far over the ground so the depth buffer keeps them apart at the
// camera's distance.
constexpr float kTileLift = 0.05f;

const Vec4 kGroundColour{0.30f, 0.52f, 0.30f, 1.0f};
const Vec4 kTileLight{0.62f, 0.80f, 0.52f, 1.0f};
const Vec4 kTileDark{0.55f, 0.74f, 0.47f, 1.0f};

Vec3 CellCentre(int i, int j) {
  return {static_cast<float>(j) * kStartupCellSize, 0.0f, static_cast<float>(i) * kStartupCellSize};
}

GameObject& AddShape(engine::Scene& scene, engine::Transform& parent, const char* name, MeshKind mesh,
                     const Vec3& position, const Vec3& size, const Vec4& colour) {
  GameObject& object = scene.CreateObject(name, &parent);
  object.GetTransform().SetLocalPosition(position);
  object.AddComponent<engine::Visual>(mesh, size, colour);
  return object;
}

void BuildBoard(engine::Scene& scene, engine::Transform& board) {
  const float span = kStartupBoardCells * kStartupCellSize;
  const Vec3 centre = CellCentre(kStartupBoardCells - 1, kStartupBoardCells - 1) * 0.5f;
  // The ground reaches well past the board so the horizon never shows a gap.
  AddShape(scene, board, "Ground", MeshKind::Plane, centre, {span * 6, 1, span * 6}, kGroundColour);
  const float tile = kStartupCellSize - kTileGap;
  for (int i = 0; i < kStartupBoardCells; ++i)
    for (int j = 0; j < kStartupBoardCells; ++j)
      AddShape(scene, board, "Tile", MeshKind::Plane, CellCentre(i, j) + Vec3(0, kTileLift, 0), {tile, 1, tile},
               (i + j) % 2 == 0 ? kTileLight : kTileDark);
}

// Where the store stands; the demo pop-up hangs over it.
const Vec3 kStoreCentre = CellCentre(4, 3);
constexpr float kStoreHeight = 8.0f;

// One of each shape in its own colour, spread over the board, so the lighting and
// the way each shape faces can be judged from a screenshot.
void BuildLandmarks(engine::Scene& scene, engine::Transform& board) {
  AddShape(scene, board, "House", MeshKind::Box, CellCentre(1, 1) + Vec3(0, 5, 0), {10, 10, 10},
           {0.86f, 0.32f, 0.28f, 1});
  GameObject& store = AddShape(scene, board, "Store", MeshKind::Box, kStoreCentre + Vec3(0, kStoreHeight / 2, 0),
                               {16, kStoreHeight, 12}, {0.25f, 0.45f, 0.85f, 1});
  store.GetTransform().SetLocalEulerAngles({0, 30, 0});
  AddShape(scene, board, "Tower", MeshKind::Cylinder, CellCentre(2, 4) + Vec3(0, 9, 0), {8, 18, 8},
           {0.95f, 0.80f, 0.25f, 1});
  AddShape(scene, board, "Tree", MeshKind::Sphere, CellCentre(4, 0) + Vec3(0, 6, 0), {12, 12, 12},
           {0.20f, 0.60f, 0.30f, 1});
  AddShape(scene, board, "Road", MeshKind::Box, CellCentre(1, 3) + Vec3(0, 0.3f, 0),
           {kStartupCellSize * 3, 0.6f, 8}, {0.35f, 0.35f, 0.38f, 1});
}

// ---- demo HUD ------------------------------------------------------------------
// Laid out on a 1280 x 720 canvas that scales with the window.

const Vec2 kHudReference{1280.0f, 720.0f};
const Vec4 kPanelColour{0.11f, 0.13f, 0.17f, 0.90f};
const Vec4 kRowColour{0.20f, 0.23f, 0.29f, 1.0f};
const Vec4 kTrackColour{0.16f, 0.18f, 0.22f, 0.92f};
const Vec4 kFillColour{0.36f, 0.76f, 0.42f, 1.0f};
const Vec4 kLightText{0.96f, 0.97f, 1.0f, 1.0f};
const Vec4 kMutedText{0.68f, 0.72f, 0.80f, 1.0f};
const Vec4 kDarkText{0.12f, 0.13f, 0.16f, 1.0f};
constexpr float kMargin = 24.0f;  // between the screen's edge and the HUD's widgets

const Vec2 kLeft{0.0f, 0.5f};
const Vec2 kRight{1.0f, 0.5f};
const Vec2 kCentre{0.5f, 0.5f};
const Vec2 kBottomLeft{0.0f, 0.0f};
const Vec2 kBottom{0.5f, 0.0f};
const Vec2 kTopRight{1.0f, 1.0f};

GameObject& Widget(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
  object.AddComponent<engine::UiRect>().Pin(anchor, position, size);
  return object;
}

engine::Image& Picture(GameObject& object, const Vec4& colour, const char* sprite = "") {
  engine::Image& image = object.AddComponent<engine::Image>(colour);
  image.sprite = sprite;
  return image;
}

engine::Label& Text(GameObject& object, std::string text, float fontSize, const Vec4& colour,
                    engine::TextAlign alignment = engine::TextAlign::Center) {
  engine::Label& label = object.AddComponent<engine::Label>(std::move(text));
  label.fontSize = fontSize;
  label.color = colour;
  label.alignment = alignment;
  return label;
}

// A label on a child that fills `parent`, less `inset` on each side.
engine::Label& Caption(GameObject& parent, const char* name, std::string text, float fontSize, const Vec4& colour,
                       engine::TextAlign alignment = engine::TextAlign::Center, float inset = 0.0f) {
  GameObject& object = parent.GetScene().CreateObject(name, &parent.GetTransform());
  object.AddComponent<engine::UiRect>().Stretch(inset);
  return Text(object, std::move(text), fontSize, colour, alignment);
}

void BuildTopBar(GameObject& canvas, DemoHud& hud) {
  GameObject& bar = canvas.GetScene().CreateObject("Top Bar", &canvas.GetTransform());
  engine::UiRect& rect = bar.AddComponent<engine::UiRect>();
  rect.anchorMin = {0.0f, 1.0f};
  rect.anchorMax = {1.0f, 1.0f};
  rect.pivot = {0.5f, 1.0f};
  rect.sizeDelta = {0.0f, 56.0f};
  hud.topBar = &Picture(bar, kDemoBarColour);

  hud.money = &Text(Widget(bar, "Money", kLeft, {kMargin, 0}, {200, 40}), "$1,250", 28, kDemoMoneyColour,
                    engine::TextAlign::Left);
  hud.day = &Text(Widget(bar, "Day", kCentre, {0, 0}, {280, 40}), "Day 1 \xC2\xB7 Monday", 24, kLightText);

  GameObject& track = Widget(bar, "Happiness", kRight, {-kMargin, 0}, {160, 14});
  Picture(track, kTrackColour, "rounded");
  GameObject& fill = canvas.GetScene().CreateObject("Fill", &track.GetTransform());
  fill.AddComponent<engine::UiRect>().Stretch();
  engine::Image& happiness = Picture(fill, kFillColour, "rounded");
  happiness.fillMethod = engine::FillMethod::Horizontal;
  happiness.fillAmount = 0.7f;
  Text(Widget(bar, "Happiness Caption", kRight, {-kMargin - 172, 0}, {140, 40}), "Happiness", 18, kMutedText,
       engine::TextAlign::Right);
}

void BuildButton(GameObject& canvas, DemoHud& hud) {
  GameObject& object = Widget(canvas, "Demo Button", kBottomLeft, {kMargin, kMargin}, {240, 64});
  Picture(object, kDemoButtonColour, "rounded");
  hud.button = &object.AddComponent<engine::Button>();
  hud.buttonCaption = &Caption(object, "Caption", DemoClickCaption(0), 24, kLightText);
  hud.button->onClick.Add([caption = hud.buttonCaption, clicks = 0]() mutable {
    caption->text = DemoClickCaption(++clicks);
  });
}

std::string SpeedCaption(float value) {
  return "Speed " + std::to_string(static_cast<int>(std::lround(value * 100.0f))) + "%";
}

void BuildSliderAndToggle(GameObject& canvas, DemoHud& hud) {
  constexpr float kHandle = 28.0f;
  GameObject& object = Widget(canvas, "Speed Slider", kBottom, {0, kMargin + 12}, {320, 16});
  Picture(object, kTrackColour, "rounded");
  hud.slider = &object.AddComponent<engine::Slider>();
  GameObject& fill = canvas.GetScene().CreateObject("Fill", &object.GetTransform());
  engine::UiRect& fillRect = fill.AddComponent<engine::UiRect>();
  fillRect.anchorMin = {0.0f, 0.0f};
  fillRect.anchorMax = {0.5f, 1.0f};
  fillRect.sizeDelta = {0.0f, 0.0f};
  Picture(fill, kFillColour, "rounded").raycastTarget = false;
  GameObject& handle = Widget(object, "Handle", kCentre, {0, 0}, {kHandle, kHandle});
  Picture(handle, kLightText, "circle").raycastTarget = false;
  hud.slider->fillRect = &fillRect;
  hud.slider->handleRect = handle.GetComponent<engine::UiRect>();
  // Above the track, clear of the handle.
  GameObject& caption = Widget(object, "Caption", {0.5f, 1.0f}, {0, 10}, {320, 30});
  caption.GetComponent<engine::UiRect>()->pivot = kBottom;
  hud.sliderCaption = &Text(caption, SpeedCaption(0.5f), 20, kLightText);
  hud.slider->onValueChanged.Add([caption = hud.sliderCaption](float value) { caption->text = SpeedCaption(value); });
  hud.slider->SetValueWithoutNotify(0.5f);

  GameObject& toggle = Widget(canvas, "Sound Toggle", kBottom, {220, kMargin + 6}, {28, 28});
  Picture(toggle, kTrackColour, "rounded");
  hud.toggle = &toggle.AddComponent<engine::Toggle>();
  GameObject& mark = canvas.GetScene().CreateObject("Checkmark", &toggle.GetTransform());
  mark.AddComponent<engine::UiRect>().Stretch(6);
  Picture(mark, kFillColour, "rounded").raycastTarget = false;
  hud.toggle->checkmark = &mark;
  hud.toggle->SetIsOnWithoutNotify(true);
  // Beside the box: its left edge a little past the box's right edge.
  GameObject& soundCaption = Widget(toggle, "Caption", kRight, {10, 0}, {90, 30});
  soundCaption.GetComponent<engine::UiRect>()->pivot = kLeft;
  Text(soundCaption, "Sound", 20, kLightText, engine::TextAlign::Left);
}

void BuildList(GameObject& canvas, DemoHud& hud) {
  engine::Scene& scene = canvas.GetScene();
  GameObject& panel = Widget(canvas, "List Panel", kTopRight, {-kMargin, -56 - kMargin}, {300, 300});
  Picture(panel, kPanelColour, "panel");
  GameObject& header = Widget(panel, "Header", {0.5f, 1.0f}, {0, -8}, {276, 36});
  Text(header, "Stores (demo list)", 22, kLightText, engine::TextAlign::Left);

  GameObject& window = scene.CreateObject("Scroll View", &panel.GetTransform());
  engine::UiRect& windowRect = window.AddComponent<engine::UiRect>();
  windowRect.anchorMin = {0.0f, 0.0f};
  windowRect.anchorMax = {1.0f, 1.0f};
  windowRect.sizeDelta = {-24.0f, -64.0f};
  windowRect.anchoredPosition = {0.0f, -20.0f};
  Picture(window, {0.0f, 0.0f, 0.0f, 0.18f});  // the drag handle between rows, too
  hud.list = &window.AddComponent<engine::ScrollView>();

  constexpr float kRowHeight = 40.0f, kSpacing = 6.0f;
  GameObject& content = scene.CreateObject("Content", &window.GetTransform());
  engine::UiRect& contentRect = content.AddComponent<engine::UiRect>();
  contentRect.anchorMin = {0.0f, 1.0f};
  contentRect.anchorMax = {1.0f, 1.0f};
  contentRect.pivot = {0.5f, 1.0f};
  contentRect.sizeDelta = {0.0f, kDemoListRows * kRowHeight + (kDemoListRows - 1) * kSpacing};
  engine::UiListLayout& layout = content.AddComponent<engine::UiListLayout>();
  layout.spacing = kSpacing;
  hud.list->content = &contentRect;

  const char* kinds[] = {"Grocery", "Electronics", "Clothes"};
  for (int row = 0; row < kDemoListRows; ++row) {
    GameObject& line = scene.CreateObject("Row", &content.GetTransform());
    line.AddComponent<engine::UiRect>().sizeDelta = {0.0f, kRowHeight};
    Picture(line, kRowColour, "rounded");
    Caption(line, "Name", std::string(kinds[row % 3]) + " " + std::to_string(row + 1), 20, kLightText,
            engine::TextAlign::Left, 12);
    Caption(line, "Takings", "$" + std::to_string(40 + 35 * row), 20, kDemoMoneyColour, engine::TextAlign::Right,
            12);
  }
}

// A world-space pop-up over the store: a stock dial and its share.
void BuildPopUp(engine::Scene& scene, DemoHud& hud) {
  GameObject& anchor = scene.CreateObject("Store Pop-up");
  anchor.GetTransform().SetPosition(kStoreCentre + Vec3(0, kStoreHeight + 10, 0));
  hud.popUp = &anchor.AddComponent<engine::UiCanvas>();
  hud.popUp->mode = engine::CanvasMode::WorldSpace;
  hud.popUp->worldScale = 0.2f;
  engine::UiRect& rect = anchor.AddComponent<engine::UiRect>();
  rect.sizeDelta = {132.0f, 56.0f};
  rect.pivot = {0.5f, 0.0f};

  GameObject& card = scene.CreateObject("Card", &anchor.GetTransform());
  card.AddComponent<engine::UiRect>().Stretch();
  Picture(card, {0.97f, 0.97f, 0.95f, 1.0f}, "panel");
  GameObject& dial = Widget(card, "Dial", kLeft, {10, 0}, {40, 40});
  Picture(dial, {0.82f, 0.84f, 0.86f, 1.0f}, "ring");
  GameObject& level = scene.CreateObject("Stock", &dial.GetTransform());
  level.AddComponent<engine::UiRect>().Stretch();
  engine::Image& stock = Picture(level, kFillColour, "ring");
  stock.fillMethod = engine::FillMethod::Radial;
  stock.fillAmount = 0.65f;
  Text(Widget(card, "Share", kRight, {-10, 0}, {70, 40}), "65%", 24, kDarkText, engine::TextAlign::Right);
}

DemoHud BuildDemoHud(engine::Scene& scene) {
  DemoHud hud;
  GameObject& canvas = scene.CreateObject("Demo HUD");
  engine::UiCanvas& screen = canvas.AddComponent<engine::UiCanvas>();
  screen.referenceResolution = kHudReference;
  screen.matchWidthOrHeight = 0.5f;
  BuildTopBar(canvas, hud);
  BuildButton(canvas, hud);
  BuildSliderAndToggle(canvas, hud);
  BuildList(canvas, hud);
  BuildPopUp(scene, hud);
  return hud;
}

}  // namespace

std::string DemoClickCaption(int clicks) {
  return "Clicked " + std::to_string(clicks) + (clicks == 1 ? " time" : " times");
}

StartupScene BuildStartupScene(engine::Scene& scene) {
  GameObject& board = scene.CreateObject("Board");
  BuildBoard(scene, board.GetTransform());
  BuildLandmarks(scene, board.GetTransform());

  GameObject& cameraObject = scene.CreateObject("Main Camera");
  cameraObject.SetTag("MainCamera");
  const Vec3 target = CellCentre(kStartupBoardCells - 1, kStartupBoardCells - 1) * 0.5f;
  // Pitch tips the camera's +z down; from the board's -z side it looks along +z,
  // so the rows (i) run away from the viewer.
  const engine::Quat rotation = engine::EulerDegrees(kStartupCameraPitch, 0, 0);
  cameraObject.GetTransform().SetPose(target - rotation * engine::kForward * kStartupCameraDistance, rotation);
  StartupScene built;
  built.camera = &cameraObject.AddComponent<engine::Camera>();
  built.hud = BuildDemoHud(scene);
  return built;
}

}  // namespace town
