#include "engine/ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/camera.h"
#include "engine/scene.h"

namespace engine {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3) << what;
  EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3) << what;
  EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3) << what;
  EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3) << what;
}

// A screen canvas at one pixel per unit (1280 x 720), and helpers to put widgets on
// it by their bottom-left corner.
class UiTest : public ::testing::Test {
 protected:
  UiTest() { ui.SetScreenSize({1280, 720}); }

  void Frame() { scene.Step(1.0f / 60.0f); }

  GameObject& Canvas(int sortOrder = 0) {
    GameObject& object = scene.CreateObject("Canvas");
    object.AddComponent<UiCanvas>().sortOrder = sortOrder;
    return object;
  }
  GameObject& Box(const std::string& name, GameObject& parent, Vec2 corner, Vec2 size) {
    GameObject& object = scene.CreateObject(name, &parent.GetTransform());
    object.AddComponent<UiRect>().Pin({0, 0}, corner, size);
    object.AddComponent<Image>();
    return object;
  }
  Button& ButtonAt(const std::string& name, GameObject& parent, Vec2 corner, Vec2 size, int& clicks) {
    Button& button = Box(name, parent, corner, size).AddComponent<Button>();
    button.onClick.Add([&clicks] { ++clicks; });
    return button;
  }
  void Press(Vec2 p, int finger = 0) {
    input.PushFingerDown(finger, p);
    Frame();
  }
  void MoveTo(Vec2 p, int finger = 0) {
    input.PushFingerMove(finger, p);
    Frame();
  }
  void Release(Vec2 p, int finger = 0) {
    input.PushFingerUp(finger, p);
    Frame();
  }
  void Tap(Vec2 p) {
    input.PushFingerDown(0, p);
    input.PushFingerUp(0, p);
    Frame();
    Frame();
  }

  Scene scene;
  Input& input = scene.System<Input>();
  UiSystem& ui = scene.System<UiSystem>();
};

// ---- rectangles ------------------------------------------------------------------

TEST_F(UiTest, AnchorsAndPivotsPlaceWidgetsUnderCanvasScaling) {
  struct Case {
    const char* name;
    Vec2 screen;
    float match;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
  };
  const Vec2 centre{0.5f};
  const std::vector<Case> cases = {
      {"centre, 1x", {1280, 720}, 0, centre, centre, centre, {0, 0}, {100, 50}, {{590, 335}, {690, 385}}},
      {"centre, 2x", {2560, 1440}, 0, centre, centre, centre, {0, 0}, {100, 50}, {{1180, 670}, {1380, 770}}},
      {"bottom-left corner, 2x", {2560, 1440}, 0, {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {{20, 40}, {220, 140}}},
      {"top-right corner", {1280, 720}, 0, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {{1170, 660}, {1270, 710}}},
      {"stretch with inset", {1280, 720}, 0, {0, 0}, {1, 1}, centre, {0, 0}, {-20, -20}, {{10, 10}, {1270, 710}}},
      {"stretch with inset, 2x", {2560, 1440}, 0, {0, 0}, {1, 1}, centre, {0, 0}, {-20, -20}, {{20, 20}, {2540, 1420}}},
      {"top bar", {1280, 720}, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{0, 640}, {1280, 720}}},
      {"tall, match width", {1280, 1440}, 0, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, {{0, 1360}, {1280, 1440}}},
      {"centre, match height", {1280, 1440}, 1, centre, centre, centre, {0, 0}, {100, 50}, {{540, 670}, {740, 770}}},
      // Twice the width and half the height cancel out at match 0.5.
      {"centre, half match", {2560, 360}, 0.5f, centre, centre, centre, {0, 0}, {100, 50}, {{1230, 155}, {1330, 205}}},
  };
  GameObject& canvas = Canvas();
  GameObject& widget = scene.CreateObject("w", &canvas.GetTransform());
  UiRect& rect = widget.AddComponent<UiRect>();
  for (const Case& c : cases) {
    ui.SetScreenSize(c.screen);
    canvas.GetComponent<UiCanvas>()->matchWidthOrHeight = c.match;
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    rect.pivot = c.pivot;
    rect.anchoredPosition = c.position;
    rect.sizeDelta = c.size;
    ExpectRect(rect.ScreenRect(), c.expected, c.name);
  }
}

TEST_F(UiTest, ChildrenArePlacedInTheirParentAndFollowItsScale) {
  GameObject& canvas = Canvas();
  GameObject& panel = Box("panel", canvas, {100, 100}, {200, 200});
  GameObject& corner = scene.CreateObject("corner", &panel.GetTransform());
  corner.AddComponent<UiRect>().Pin({1, 1}, {0, 0}, {50, 50});
  GameObject& inset = scene.CreateObject("inset", &panel.GetTransform());
  inset.AddComponent<UiRect>().Stretch(10);
  ExpectRect(corner.GetComponent<UiRect>()->ScreenRect(), {{250, 250}, {300, 300}}, "corner");
  ExpectRect(inset.GetComponent<UiRect>()->ScreenRect(), {{110, 110}, {290, 290}}, "inset");

  // Scaling the panel twice about its bottom-left pivot scales what is inside too.
  panel.GetTransform().SetLocalScale({2, 2, 1});
  ExpectRect(panel.GetComponent<UiRect>()->ScreenRect(), {{100, 100}, {500, 500}}, "scaled panel");
  ExpectRect(corner.GetComponent<UiRect>()->ScreenRect(), {{400, 400}, {500, 500}}, "scaled corner");
  EXPECT_EQ(corner.GetComponent<UiRect>()->PixelScale(), Vec2(2, 2));
}

TEST_F(UiTest, AListLayoutStacksRowsFromTheTop) {
  GameObject& canvas = Canvas();
  GameObject& list = Box("list", canvas, {0, 0}, {300, 400});
  auto& layout = list.AddComponent<UiListLayout>();
  layout.spacing = 10;
  layout.padding = 5;
  std::vector<UiRect*> rows;
  for (float height : {50.0f, 30.0f, 50.0f}) {
    GameObject& row = scene.CreateObject("row", &list.GetTransform());
    rows.push_back(&row.AddComponent<UiRect>());
    rows.back()->sizeDelta = {0, height};
  }
  rows[1]->Owner().SetActive(false);  // hidden rows take no room
  Frame();
  ExpectRect(rows[0]->ScreenRect(), {{5, 345}, {295, 395}}, "first row");
  ExpectRect(rows[2]->ScreenRect(), {{5, 285}, {295, 335}}, "third row");
}

// ---- hit tests and clicks --------------------------------------------------------

TEST_F(UiTest, TheTopmostWidgetTakesTheClick) {
  int lowCanvasClicks = 0, backClicks = 0, frontClicks = 0;
  GameObject& high = Canvas(5);
  GameObject& low = Canvas(0);  // made later, yet drawn below by its sort order
  ButtonAt("on the low canvas", low, {100, 100}, {200, 200}, lowCanvasClicks);
  ButtonAt("back", high, {100, 100}, {100, 100}, backClicks);
  ButtonAt("front", high, {150, 150}, {100, 100}, frontClicks);  // a later sibling draws on top

  Tap({160, 160});  // all three overlap here
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  EXPECT_EQ(lowCanvasClicks, 0);
  Tap({110, 110});  // only back and the low canvas
  EXPECT_EQ(backClicks, 1);
  Tap({290, 290});  // only the low canvas
  EXPECT_EQ(lowCanvasClicks, 1);
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(UiTest, HiddenOrNonInteractableButtonsTakeNoClick) {
  struct Case {
    const char* name;
    std::function<void(GameObject&)> spoil;  // done to the front button
    int frontClicks;
    int backClicks;  // a hit test that passes the front lets the back take the click
  };
  const std::vector<Case> cases = {
      {"normal", [](GameObject&) {}, 1, 0},
      {"not interactable, still covers the back", [](GameObject& o) { o.GetComponent<Button>()->interactable = false; },
       0, 0},
      {"hidden", [](GameObject& o) { o.SetActive(false); }, 0, 1},
      {"button component disabled", [](GameObject& o) { o.GetComponent<Button>()->SetEnabled(false); }, 0, 0},
      {"image not a raycast target", [](GameObject& o) { o.GetComponent<Image>()->raycastTarget = false; }, 0, 1},
      {"image disabled", [](GameObject& o) { o.GetComponent<Image>()->SetEnabled(false); }, 0, 1},
  };
  // Each case gets its own pair of buttons, side by side on one canvas.
  GameObject& canvas = Canvas();
  std::vector<std::pair<int, int>> clicks(cases.size());  // front, back
  for (size_t i = 0; i < cases.size(); ++i) {
    const Vec2 corner{10.0f + 120.0f * static_cast<float>(i), 100.0f};
    ButtonAt("back", canvas, corner, {100, 100}, clicks[i].second);
    Button& front = ButtonAt("front", canvas, corner, {100, 100}, clicks[i].first);
    cases[i].spoil(front.Owner());
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    Tap({60.0f + 120.0f * static_cast<float>(i), 150.0f});
    EXPECT_EQ(clicks[i].first, cases[i].frontClicks) << cases[i].name;
    EXPECT_EQ(clicks[i].second, cases[i].backClicks) << cases[i].name;
  }
}

TEST_F(UiTest, AClickNeedsTheReleaseOverTheButtonThatWasPressed) {
  GameObject& canvas = Canvas();
  int aClicks = 0, bClicks = 0;
  Button& a = ButtonAt("a", canvas, {100, 100}, {100, 100}, aClicks);
  ButtonAt("b", canvas, {300, 100}, {100, 100}, bClicks);

  Press({150, 150});
  EXPECT_EQ(a.State(), SelectableState::Pressed);
  MoveTo({350, 150});  // slid onto b: a no longer looks pressed
  EXPECT_EQ(a.State(), SelectableState::Normal);
  Release({350, 150});
  EXPECT_EQ(aClicks, 0);
  EXPECT_EQ(bClicks, 0);

  Press({150, 150});
  MoveTo({250, 150});  // off, then back on
  MoveTo({160, 160});
  EXPECT_EQ(a.State(), SelectableState::Pressed);
  Release({160, 160});
  EXPECT_EQ(aClicks, 1);
  EXPECT_EQ(a.State(), SelectableState::Normal);

  // Pressed on empty space and released over the button: no click either.
  Press({250, 150});
  Release({150, 150});
  EXPECT_EQ(aClicks, 1);
}

TEST_F(UiTest, TheMouseClicksLikeAFinger) {
  GameObject& canvas = Canvas();
  int clicks = 0;
  ButtonAt("a", canvas, {100, 100}, {100, 100}, clicks);
  input.PushMouseDown(MouseButton::Left, {120, 120});
  input.PushMouseUp(MouseButton::Left, {120, 120});
  Frame();
  EXPECT_EQ(clicks, 0);  // the release shows next frame
  Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PointerOverUiMeansARaycastTargetUnderThePoint) {
  GameObject& canvas = Canvas();
  Box("panel", canvas, {100, 100}, {200, 100});
  GameObject& caption = scene.CreateObject("caption", &canvas.GetTransform());
  caption.AddComponent<UiRect>().Pin({0, 0}, {400, 100}, {200, 100});
  caption.AddComponent<Label>("text only");
  EXPECT_TRUE(ui.IsPointerOverUi({150, 150}));
  EXPECT_TRUE(ui.IsPointerOverUi({300, 200}));   // on the edge
  EXPECT_FALSE(ui.IsPointerOverUi({450, 150}));  // a label lets the pointer through by default
  caption.GetComponent<Label>()->raycastTarget = true;
  EXPECT_TRUE(ui.IsPointerOverUi({450, 150}));
  EXPECT_FALSE(ui.IsPointerOverUi({700, 500}));
  canvas.SetActive(false);
  EXPECT_FALSE(ui.IsPointerOverUi({150, 150}));
  canvas.SetActive(true);

  // At the pointer: nothing on a touch device before any finger, the mouse on a desktop.
  EXPECT_FALSE(ui.IsPointerOverUi());
  input.PushMouseMove({150, 150});
  Frame();
  EXPECT_TRUE(ui.IsPointerOverUi());
  input.PushFingerDown(0, {700, 500});  // the first touch wins over the mouse
  Frame();
  EXPECT_FALSE(ui.IsPointerOverUi());
}

TEST_F(UiTest, DraggingASliderSetsItsValueAndItsParts) {
  GameObject& canvas = Canvas();
  GameObject& track = Box("track", canvas, {100, 100}, {200, 20});
  Slider& slider = track.AddComponent<Slider>();
  GameObject& fill = scene.CreateObject("fill", &track.GetTransform());
  slider.fillRect = &fill.AddComponent<UiRect>();
  slider.SetRange(0, 10);
  std::vector<float> heard;
  slider.onValueChanged.Add([&](float v) { heard.push_back(v); });

  Press({150, 110});
  EXPECT_FLOAT_EQ(slider.Value(), 2.5f);
  MoveTo({250, 200});  // off the track vertically still drags
  EXPECT_FLOAT_EQ(slider.Value(), 7.5f);
  MoveTo({900, 110});
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);
  Release({900, 110});
  EXPECT_EQ(heard, (std::vector<float>{2.5f, 7.5f, 10.0f}));
  EXPECT_FLOAT_EQ(fill.GetComponent<UiRect>()->anchorMax.x, 1.0f);

  slider.wholeNumbers = true;
  slider.interactable = false;
  Press({121, 110});
  Release({121, 110});
  EXPECT_FLOAT_EQ(slider.Value(), 10.0f);  // not interactable: no drag
  slider.interactable = true;
  Press({121, 110});  // 1.05 rounds to 1
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  EXPECT_FLOAT_EQ(fill.GetComponent<UiRect>()->anchorMax.x, 0.1f);
  Release({121, 110});

  slider.SetRange(5, 2);  // reversed: put the right way round, value pulled in
  EXPECT_FLOAT_EQ(slider.MinValue(), 2.0f);
  EXPECT_FLOAT_EQ(slider.Value(), 2.0f);
}

TEST_F(UiTest, ATogglesGroupKeepsOneOn) {
  GameObject& canvas = Canvas();
  auto& group = canvas.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    GameObject& box = Box("t" + std::to_string(i), canvas, {100.0f + 100.0f * i, 100}, {80, 80});
    Toggle& t = box.AddComponent<Toggle>();
    t.group = &group;
    GameObject& mark = scene.CreateObject("mark", &box.GetTransform());
    t.checkmark = &mark;
    t.onValueChanged.Add([&heard, i](bool on) { heard.push_back(std::to_string(i) + (on ? " on" : " off")); });
    toggles.push_back(&t);
  }
  toggles[0]->SetIsOnWithoutNotify(true);
  Tap({220, 140});
  EXPECT_FALSE(toggles[0]->IsOn());
  EXPECT_TRUE(toggles[1]->IsOn());
  EXPECT_EQ(heard, (std::vector<std::string>{"0 off", "1 on"}));
  EXPECT_TRUE(toggles[1]->checkmark->ActiveSelf());
  EXPECT_FALSE(toggles[0]->checkmark->ActiveSelf());
  Tap({220, 140});  // the one that is on stays on
  EXPECT_TRUE(toggles[1]->IsOn());
  group.allowSwitchOff = true;
  Tap({220, 140});
  EXPECT_FALSE(toggles[1]->IsOn());
}

class ScrollViewTest : public UiTest {
 protected:
  // A 200 x 300 window at (100, 100) onto a 1000-unit column of ten 100-unit buttons.
  ScrollViewTest() {
    GameObject& canvas = Canvas();
    GameObject& window = Box("window", canvas, {100, 100}, {200, 300});
    view = &window.AddComponent<ScrollView>();
    GameObject& column = scene.CreateObject("content", &window.GetTransform());
    content = &column.AddComponent<UiRect>();
    content->Pin({0, 1}, {0, 0}, {200, 1000});  // hangs from the window's top
    view->content = content;
    clicks.resize(10);
    for (int i = 0; i < 10; ++i) ButtonAt("row", column, {0.0f, 900.0f - 100.0f * i}, {200, 100}, clicks[i]);
  }
  ScrollView* view = nullptr;
  UiRect* content = nullptr;
  std::vector<int> clicks;
};

TEST_F(ScrollViewTest, DraggingScrollsWithinTheContentAndCancelsTheButtonClick) {
  Press({200, 350});   // on row 0
  MoveTo({200, 355});  // within the threshold: still a press
  MoveTo({200, 500});  // past it: the scroll view takes the whole 150 pixels
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 150.0f);
  Release({200, 500});
  EXPECT_EQ(clicks[0], 0);
  EXPECT_EQ(clicks[1], 0);

  // Rows moved up by 150: row 1 covers 350..450 but is clipped at the window's top
  // (400), so just above the window nothing is hit; row 2 now covers 250..350.
  EXPECT_FALSE(ui.IsPointerOverUi({200, 420}));
  Tap({200, 300});
  EXPECT_EQ(clicks[2], 1);

  // Far past the end: clamped so the last row sits at the window's bottom.
  Press({200, 150});
  MoveTo({200, 2000});
  Release({200, 2000});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700.0f);
  Press({200, 390});
  MoveTo({200, -3000});
  Release({200, -3000});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
}

TEST_F(ScrollViewTest, ContentThatShrinksIsPulledBackIntoRange) {
  view->ScrollBy({0, 700});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 700.0f);
  content->sizeDelta.y = 500;  // rows were removed
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200.0f);
  content->sizeDelta.y = 100;  // now smaller than the window: back at the top
  Frame();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0.0f);
  view->ScrollBy({500, 0});  // not horizontal
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0.0f);
}

TEST_F(UiTest, ATextFieldTakesTypedTextWhileItIsBeingEdited) {
  GameObject& canvas = Canvas();
  GameObject& box = Box("level", canvas, {100, 100}, {200, 50});
  TextField& field = box.AddComponent<TextField>();
  field.textLabel = &box.AddComponent<Label>();
  field.characterLimit = 4;
  std::vector<std::string> ended;
  field.onEndEdit.Add([&](const std::string& text) { ended.push_back(text); });

  input.PushText("9");  // not editing yet: ignored
  Frame();
  EXPECT_EQ(field.Text(), "");

  Tap({150, 120});
  EXPECT_TRUE(field.IsEditing());
  input.PushText("1\t2");  // the tab is a control character
  Frame();
  EXPECT_EQ(field.Text(), "12");
  EXPECT_EQ(field.textLabel->text, "12");
  input.PushText("\xC3\xA9xyz");  // e-acute is one character of two bytes; the limit stops at four
  Frame();
  EXPECT_EQ(field.Text(), "12\xC3\xA9x");
  for (int i = 0; i < 2; ++i) {
    input.PushKeyDown(Key::Backspace);
    Frame();
    input.PushKeyUp(Key::Backspace);
    Frame();
  }
  EXPECT_EQ(field.Text(), "12");  // the two-byte character went whole
  input.PushKeyDown(Key::Enter);
  Frame();
  EXPECT_FALSE(field.IsEditing());
  EXPECT_EQ(ended, (std::vector<std::string>{"12"}));

  // A press elsewhere ends the edit too; a press on the field itself does not.
  Tap({150, 120});
  Press({150, 120});
  EXPECT_TRUE(field.IsEditing());
  Release({150, 120});
  Press({900, 600});
  EXPECT_FALSE(field.IsEditing());
  EXPECT_EQ(ended.size(), 2u);
}

// ---- world-space canvases and drawing ----------------------------------------------

class WorldCanvasTest : public UiTest {
 protected:
  WorldCanvasTest() {
    GameObject& eye = scene.CreateObject("camera");
    camera = &eye.AddComponent<Camera>();
    camera->SetViewport(1280, 720);
    eye.GetTransform().SetPose({0, 100, -100}, EulerDegrees(45, 0, 0));
    popup = &scene.CreateObject("popup");
    auto& canvas = popup->AddComponent<UiCanvas>();
    canvas.mode = CanvasMode::WorldSpace;
    canvas.worldScale = 0.1f;
    popup->AddComponent<UiRect>().Pin({0.5f, 0.0f}, {0, 0}, {200, 100});  // stands on its point
    popup->GetTransform().SetPosition({10, 17, 20});
    ButtonAt("set", *popup, {0, 0}, {200, 100}, clicks);
  }
  Rect PopupRect() const { return popup->GetComponent<UiRect>()->ScreenRect(); }
  Camera* camera = nullptr;
  GameObject* popup = nullptr;
  int clicks = 0;
};

TEST_F(WorldCanvasTest, APopupFollowsItsWorldPointThroughTheCamera) {
  for (const Vec3& point : {Vec3{10, 17, 20}, Vec3{-30, 17, 60}, Vec3{0, 0, 0}}) {
    popup->GetTransform().SetPosition(point);
    const Vec3 onScreen = camera->WorldToScreenPoint(point);
    const Rect rect = PopupRect();
    EXPECT_NEAR(rect.Center().x, onScreen.x, 1e-2);
    EXPECT_NEAR(rect.min.y, onScreen.y, 1e-2);
    // Twice as wide as high, like its canvas size.
    EXPECT_NEAR(rect.Width(), 2.0f * rect.Height(), 1e-2);
  }
  // Its 200 canvas units are 20 world units across the view: the camera sees that
  // much the same through the projection.
  const Vec3 point{0, 0, 0};
  const float expected = glm::distance(Vec2{camera->WorldToScreenPoint(point + Vec3{10, 0, 0})},
                                       Vec2{camera->WorldToScreenPoint(point - Vec3{10, 0, 0})});
  EXPECT_NEAR(PopupRect().Width(), expected, 0.5f);

  // Pulling the camera back shrinks it.
  const float before = PopupRect().Width();
  camera->GetTransform().SetPosition({0, 200, -200});
  EXPECT_LT(PopupRect().Width(), before);
}

TEST_F(WorldCanvasTest, APopupTakesClicksOnlyWhileInFrontOfTheCamera) {
  const UiCanvas& canvas = *popup->GetComponent<UiCanvas>();
  EXPECT_TRUE(canvas.InFrontOfCamera());
  Tap(PopupRect().Center());
  EXPECT_EQ(clicks, 1);

  popup->GetTransform().SetPosition({0, 150, -150});  // behind the camera
  EXPECT_FALSE(canvas.InFrontOfCamera());
  std::vector<UiDrawItem> items;
  ui.CollectDrawList(items);
  EXPECT_TRUE(items.empty());
  const Vec3 mirrored = camera->WorldToScreenPoint(popup->GetTransform().Position());
  Tap({mirrored.x, mirrored.y + 5});
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvasTest, DrawOrderIsSortOrderThenWorldBeforeScreenThenHierarchy) {
  GameObject& hud = Canvas(0);
  GameObject& bar = Box("bar", hud, {0, 0}, {100, 100});
  Box("icon", bar, {0, 0}, {10, 10});
  Box("count", hud, {0, 0}, {10, 10});
  GameObject& dialog = Canvas(1);
  Box("dialog", dialog, {0, 0}, {10, 10});
  GameObject& far = scene.CreateObject("far popup");
  far.AddComponent<UiCanvas>().mode = CanvasMode::WorldSpace;
  far.AddComponent<Image>();
  far.GetTransform().SetPosition({0, 0, 300});
  // A canvas nested in the bar draws by its own sort order, placed inside the bar.
  GameObject& badge = scene.CreateObject("badge", &bar.GetTransform());
  badge.AddComponent<UiCanvas>().sortOrder = 2;
  badge.AddComponent<UiRect>().Pin({1, 1}, {0, 0}, {20, 20});
  badge.AddComponent<Image>();

  std::vector<UiDrawItem> items;
  ui.CollectDrawList(items);
  std::vector<std::string> names;
  for (const UiDrawItem& item : items) names.push_back(item.object->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"far popup", "set", "bar", "icon", "count", "dialog", "badge"}));
  ExpectRect(items.back().rect, {{80, 80}, {100, 100}}, "badge");
}

TEST_F(UiTest, TheDrawListCarriesWhatTheRendererNeeds) {
  ui.SetScreenSize({2560, 1440});  // two pixels per unit
  GameObject& canvas = Canvas();
  int clicks = 0;
  Button& button = ButtonAt("ok", canvas, {100, 100}, {100, 40}, clicks);
  Label& text = button.Owner().AddComponent<Label>("OK");
  Image& image = *button.Owner().GetComponent<Image>();
  image.fillMethod = FillMethod::Horizontal;
  image.fillAmount = 1.5f;  // clamped

  std::vector<UiDrawItem> items;
  ui.CollectDrawList(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].image, &image);
  EXPECT_EQ(items[0].label, &text);
  EXPECT_FLOAT_EQ(items[0].pixelScale, 2.0f);
  EXPECT_EQ(items[0].tint, button.normalTint);
  EXPECT_FLOAT_EQ(image.FillFraction(), 1.0f);

  Press({300, 240});
  ui.CollectDrawList(items);
  EXPECT_EQ(items[0].tint, button.pressedTint);
  Release({300, 240});
  button.interactable = false;
  ui.CollectDrawList(items);
  EXPECT_EQ(items[0].tint, button.disabledTint);
  EXPECT_EQ(button.State(), SelectableState::Disabled);
}

TEST(ImageFill, BarsGrowFromTheirStartOrTheirEnd) {
  struct Case {
    FillMethod method;
    bool fromEnd;
    Rect expected;
  };
  const Rect whole{{0, 0}, {200, 100}};
  const std::vector<Case> cases = {
      {FillMethod::None, false, whole},
      {FillMethod::Horizontal, false, {{0, 0}, {50, 100}}},
      {FillMethod::Horizontal, true, {{150, 0}, {200, 100}}},
      {FillMethod::Vertical, false, {{0, 0}, {200, 25}}},
      {FillMethod::Vertical, true, {{0, 75}, {200, 100}}},
      {FillMethod::Radial, false, whole},
  };
  for (const Case& c : cases) {
    Image image;
    image.fillMethod = c.method;
    image.fillFromEnd = c.fromEnd;
    image.fillAmount = 0.25f;
    ExpectRect(image.FilledRect(whole), c.expected, "fill method " + std::to_string(static_cast<int>(c.method)));
  }
}

// ---- callbacks that change the UI ----------------------------------------------------

TEST_F(UiTest, AClickMayHideOrDestroyItsOwnPanel) {
  GameObject& canvas = Canvas();
  GameObject& panel = Box("panel", canvas, {0, 0}, {400, 400});
  int closes = 0, behind = 0;
  ButtonAt("behind", canvas, {500, 0}, {100, 100}, behind);
  Button& close = ButtonAt("close", panel, {10, 10}, {50, 50}, closes);
  close.onClick.Add([&] { panel.SetActive(false); });
  Tap({20, 20});
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(panel.ActiveSelf());
  EXPECT_FALSE(ui.IsPointerOverUi({20, 20}));
  Tap({20, 20});
  EXPECT_EQ(closes, 1);

  panel.SetActive(true);
  close.onClick.Clear();
  close.onClick.Add([&] { scene.Destroy(panel); });
  Tap({20, 20});
  EXPECT_EQ(scene.Find("panel"), nullptr);
  Tap({550, 50});  // the system carries on with the button gone
  EXPECT_EQ(behind, 1);
}

TEST_F(UiTest, AGestureThatBeganOnTheUiStaysTheUisThroughItsRelease) {
  // A button that hides its own pop-up: on the release frame the board must not take
  // the pointer as free, or it would act under the vanished button.
  GameObject& canvas = Canvas();
  GameObject& popup = Box("popup", canvas, {100, 100}, {200, 200});
  int clicks = 0;
  ButtonAt("choice", popup, {10, 10}, {50, 50}, clicks).onClick.Add([&] { popup.SetActive(false); });
  const Vec2 onButton{120, 120};

  Press(onButton);
  MoveTo({900, 600});  // dragged off the UI: still the UI's gesture
  EXPECT_TRUE(ui.IsPointerOverUi());
  MoveTo(onButton);
  Release(onButton);
  ASSERT_EQ(clicks, 1);
  ASSERT_FALSE(popup.ActiveSelf());
  EXPECT_TRUE(ui.IsPointerOverUi());  // the release frame, the pop-up already gone
  Frame();
  EXPECT_FALSE(ui.IsPointerOverUi());

  // A gesture that began on the board is the board's, as before.
  Press(onButton);
  EXPECT_FALSE(ui.IsPointerOverUi());
  Release(onButton);
  EXPECT_FALSE(ui.IsPointerOverUi());

  // The mouse, which stays present after its release, likewise.
  popup.SetActive(true);
  input.PushMouseDown(MouseButton::Left, onButton);
  Frame();
  input.PushMouseUp(MouseButton::Left, onButton);
  Frame();
  ASSERT_EQ(clicks, 2);
  EXPECT_TRUE(ui.IsPointerOverUi());
  Frame();
  EXPECT_FALSE(ui.IsPointerOverUi());
}

TEST_F(UiTest, APointerThatVanishesLetsGoWithoutAClick) {
  GameObject& canvas = Canvas();
  int clicks = 0;
  Button& button = ButtonAt("a", canvas, {100, 100}, {100, 100}, clicks);
  input.PushMouseDown(MouseButton::Left, {150, 150});
  Frame();
  EXPECT_EQ(button.State(), SelectableState::Pressed);
  Press({900, 600});  // a finger comes down: the mouse stops showing as a touch
  EXPECT_EQ(button.State(), SelectableState::Normal);
  Release({900, 600});
  input.PushMouseUp(MouseButton::Left, {150, 150});
  Frame();
  Frame();
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
