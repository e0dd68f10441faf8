// The start-up scene's demo HUD, rendered in a real window under a virtual
// display: its pixels show the labels' text, the button's colour and a click that
// went in through SDL's events.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/desktop_app.h"
#include "app/desktop/screenshot.h"
#include "tests/app/desktop/window/sdl_mouse.h"
#include "engine/log.h"

namespace town {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec4;

constexpr PixelSize kSize{800, 450};

// A frame's pixels, bottom row first, as the UI counts them.
struct Picture {
  PixelSize size;
  std::vector<unsigned char> rgb;

  bool Near(int x, int y, const Vec4& colour, int tolerance) const {
    const unsigned char* p =
        &rgb[3 * (static_cast<size_t>(y) * static_cast<size_t>(size.width) + static_cast<size_t>(x))];
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - static_cast<int>(colour[c] * 255.0f + 0.5f)) > tolerance) return false;
    return true;
  }
  // Pixels whose centres are in `area`, counted when `test` holds.
  template <class Test>
  int Count(const Rect& area, Test&& test) const {
    int n = 0;
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x) {
        const Vec2 centre{x + 0.5f, y + 0.5f};
        if (area.Contains(centre) && test(x, y)) ++n;
      }
    return n;
  }
};

Rect Grown(const Rect& r, float by) { return {r.min - Vec2{by}, r.max + Vec2{by}}; }
Rect ScreenRectOf(const engine::Component& widget) {
  return widget.Owner().GetComponent<engine::UiRect>()->ScreenRect();
}

class HudWindow : public ::testing::Test {
 protected:
  void Open() {
    DesktopOptions options;
    options.size = kSize;
    options.demoHud = true;
    const char* data = std::getenv("TOWNLINK_TEST_DATA");
    options.game.dataDir =
        data ? std::filesystem::path(data) : std::filesystem::temp_directory_path() / "townlink-window-tests";
    int exitCode = 0;
    app = DesktopApp::Open(options, log, exitCode);
    ASSERT_NE(app, nullptr) << "exit code " << exitCode << ": " << (log.Lines().empty() ? "" : log.Lines().back());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->Frame();
  }
  Picture Grab(const std::string& name) {
    Picture picture{app->DrawableSize(), ReadFramePixels(app->DrawableSize())};
    // Kept for people to look at.
    if (const char* folder = std::getenv("TOWNLINK_SHOT_DIR")) {
      std::filesystem::create_directories(folder);
      std::string error;
      EXPECT_TRUE(SavePng((std::filesystem::path(folder) / (name + ".png")).string(), picture.size, picture.rgb, error))
          << error;
    }
    return picture;
  }
  void PushMouse(Uint32 type, const engine::Vec2& pixel) { town::PushMouse(*app, type, pixel); }
  // Pixels of `rect` within `tolerance` of `colour`, as a share of its area.
  static float Share(const Picture& picture, const Rect& rect, const Vec4& colour, int tolerance) {
    return static_cast<float>(
               picture.Count(rect, [&](int x, int y) { return picture.Near(x, y, colour, tolerance); })) /
           (rect.Width() * rect.Height());
  }

  // The money label holds text of its colour, and nothing of that colour strays
  // over the rest of the top bar.
  void ExpectMoneyText(const Picture& picture) {
    const DemoHud& hud = app->Startup().hud;
    const Rect money = ScreenRectOf(*hud.money);
    const auto isMoney = [&](int x, int y) { return picture.Near(x, y, kDemoMoneyColour, 40); };
    const int inside = picture.Count(money, isMoney);
    EXPECT_GT(inside, 40) << "money text pixels in its label";
    EXPECT_LT(inside, money.Width() * money.Height() / 2) << "text, not a filled box";
    const Rect bar = ScreenRectOf(*hud.topBar);
    const Rect margin = Grown(money, 4.0f);
    EXPECT_EQ(picture.Count(bar,
                            [&](int x, int y) {
                              return !margin.Contains({x + 0.5f, y + 0.5f}) && isMoney(x, y);
                            }),
              0);
  }

  engine::Log log;
  std::unique_ptr<DesktopApp> app;
};

TEST_F(HudWindow, LabelsShowTextAndTheButtonItsColour) {
  Open();
  Frames(3);
  const Picture picture = Grab("hud");
  ASSERT_EQ(picture.size.width, kSize.width);
  ASSERT_EQ(picture.size.height, kSize.height);
  ExpectMoneyText(picture);

  const DemoHud& hud = app->Startup().hud;
  EXPECT_GT(Share(picture, ScreenRectOf(*hud.button), kDemoButtonColour, 6), 0.6f);
  // The pop-up hangs over the store wherever the camera puts it: its card is just
  // above the point it hangs from.
  const engine::Vec3 anchor = app->Startup().camera->WorldToScreenPoint(hud.popUp->GetTransform().Position());
  const Rect card = ScreenRectOf(*hud.popUp);
  EXPECT_NEAR(card.Center().x, anchor.x, 1.0f);
  EXPECT_NEAR(card.min.y, anchor.y, 1.0f);
  EXPECT_TRUE(picture.Near(static_cast<int>(anchor.x), static_cast<int>(anchor.y) + 3, {0.97f, 0.97f, 0.95f, 1}, 6));
  // Rectangles and text share one texture: the scroll view's clip is the only split.
  EXPECT_EQ(app->UiDrawCalls(), 2);
}

TEST_F(HudWindow, AClickThroughTheWindowChangesTheButtonsCaption) {
  Open();
  Frames(2);
  const DemoHud& hud = app->Startup().hud;
  const Rect caption = ScreenRectOf(*hud.buttonCaption);
  const Rect button = ScreenRectOf(*hud.button);
  const Picture before = Grab("hud-before-click");
  // Held down, the button shows its pressed look; let go over it, it is clicked.
  PushMouse(SDL_MOUSEMOTION, button.Center());
  PushMouse(SDL_MOUSEBUTTONDOWN, button.Center());
  Frames(2);
  EXPECT_GT(Share(Grab("hud-button-held"), button, kDemoButtonColour * hud.button->pressedTint, 6), 0.6f);
  EXPECT_EQ(hud.buttonCaption->text, DemoClickCaption(0));
  PushMouse(SDL_MOUSEBUTTONUP, button.Center());
  Frames(2);
  EXPECT_EQ(hud.buttonCaption->text, DemoClickCaption(1));
  const Picture after = Grab("hud-after-click");
  const int changed = after.Count(caption, [&](int x, int y) {
    const size_t i = 3 * (static_cast<size_t>(y) * kSize.width + static_cast<size_t>(x));
    return before.rgb[i] != after.rgb[i] || before.rgb[i + 1] != after.rgb[i + 1] ||
           before.rgb[i + 2] != after.rgb[i + 2];
  });
  EXPECT_GT(changed, 30) << "the new caption's pixels differ from the old one's";
  EXPECT_GT(after.Count(caption, [&](int x, int y) { return after.Near(x, y, hud.buttonCaption->color, 30); }), 40);
}

TEST_F(HudWindow, WithoutTheFontTextShowsAsBoxes) {
  const std::filesystem::path empty = std::filesystem::temp_directory_path() / "townlink-no-fonts";
  std::filesystem::create_directories(empty);
  ASSERT_EQ(setenv("TOWNLINK_FONT_DIR", empty.c_str(), 1), 0);
  Open();
  unsetenv("TOWNLINK_FONT_DIR");
  Frames(2);
  EXPECT_TRUE(log.Contains("DejaVuSans.ttf not found")) << "the log says why text is boxes";
  EXPECT_EQ(app->Atlas().BakedSetCount(), 0);
  ExpectMoneyText(Grab("hud-without-font"));
}

}  // namespace
}  // namespace town
