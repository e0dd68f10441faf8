#include "app/desktop/sdl_input.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/scene.h"

namespace town {
namespace {

using engine::Key;
using engine::Vec2;

TEST(SdlInput, MapsTheKeysTheGameReads) {
  const std::pair<SDL_Keycode, Key> cases[] = {
      {SDLK_a, Key::A},          {SDLK_n, Key::N},           {SDLK_z, Key::Z},
      {SDLK_0, Key::Digit0},     {SDLK_9, Key::Digit9},      {SDLK_KP_0, Key::Digit0},
      {SDLK_KP_1, Key::Digit1},  {SDLK_KP_9, Key::Digit9},   {SDLK_F1, Key::F1},
      {SDLK_F12, Key::F12},      {SDLK_LEFT, Key::Left},     {SDLK_RIGHT, Key::Right},
      {SDLK_UP, Key::Up},        {SDLK_DOWN, Key::Down},     {SDLK_ESCAPE, Key::Escape},
      {SDLK_SPACE, Key::Space},  {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
      {SDLK_TAB, Key::Tab},      {SDLK_BACKSPACE, Key::Backspace},
      {SDLK_LSHIFT, Key::None},  {SDLK_F13, Key::None},      {SDLK_SLASH, Key::None},
  };
  for (const auto& [sdl, key] : cases)
    EXPECT_EQ(KeyFromSdl(sdl), key) << SDL_GetKeyName(sdl) << " -> " << engine::KeyName(key);
}

TEST(SdlInput, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
  struct Case {
    PixelSize window, drawable;
    Vec2 point, expected;
  };
  const Case cases[] = {
      {{800, 450}, {800, 450}, {0, 0}, {0.5f, 449.5f}},
      {{800, 450}, {800, 450}, {799, 449}, {799.5f, 0.5f}},
      // High DPI: a point covers two pixels each way; its centre is between them.
      {{640, 360}, {1280, 720}, {0, 0}, {1, 719}},
      {{640, 360}, {1280, 720}, {639, 359}, {1279, 1}},
      {{640, 360}, {1280, 720}, {320, 100}, {641, 519}},
  };
  for (const Case& c : cases) {
    const ScreenMapping mapping{c.window, c.drawable};
    EXPECT_EQ(mapping.FromWindow(c.point.x, c.point.y), c.expected) << c.point.x << "," << c.point.y;
  }
  const ScreenMapping hiDpi{{640, 360}, {1280, 720}};
  EXPECT_EQ(hiDpi.FromNormalised(0, 0), Vec2(0, 720));
  EXPECT_EQ(hiDpi.FromNormalised(1, 1), Vec2(1280, 0));
  EXPECT_EQ(hiDpi.FromNormalised(0.25f, 0.75f), Vec2(320, 180));
}

// Feeds SDL events made by hand to a scene's input and reads the frame's snapshot.
class SdlInputFeed : public ::testing::Test {
 protected:
  SDL_Event Event(Uint32 type) {
    SDL_Event event;
    std::memset(&event, 0, sizeof event);
    event.type = type;
    return event;
  }
  SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event = Event(type);
    if (type == SDL_MOUSEMOTION) {
      event.motion.x = x;
      event.motion.y = y;
      event.motion.which = which;
    } else {
      event.button.x = x;
      event.button.y = y;
      event.button.button = button;
      event.button.which = which;
    }
    return event;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event event = Event(type);
    event.tfinger.touchId = device;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
  }
  SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event event = Event(type);
    event.key.keysym.sym = key;
    event.key.repeat = repeat;
    return event;
  }
  bool Feed(const SDL_Event& event) { return sdl.Feed(event, mapping, input); }
  void Frame() { scene.Step(1.0f / 60.0f); }

  const ScreenMapping mapping{{640, 360}, {1280, 720}};
  engine::Scene scene;
  engine::Input& input = scene.System<engine::Input>();
  SdlInput sdl;
};

TEST_F(SdlInputFeed, MouseButtonsAndMotionArriveInPixels) {
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEMOTION, 100, 50)));
  EXPECT_TRUE(Feed(Mouse(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_RIGHT)));
  Frame();
  EXPECT_EQ(input.MousePosition(), Vec2(201, 619));
  EXPECT_TRUE(input.GetMouseButtonDown(engine::MouseButton::Right));
  EXPECT_EQ(input.TouchCount(), 0);  // only the left button shows as a touch

  Feed(Mouse(SDL_MOUSEBUTTONUP, 110, 60, SDL_BUTTON_RIGHT));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 110, 60, SDL_BUTTON_X1));  // a button the game does not read
  Frame();
  EXPECT_TRUE(input.GetMouseButtonUp(engine::MouseButton::Right));
  EXPECT_EQ(input.MousePosition(), Vec2(221, 599));

  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, engine::kMouseFingerId);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(21, 699));
}

TEST_F(SdlInputFeed, FingersAreTouchesAndTheMouseSdlMakesOfThemIsIgnored) {
  // SDL's finger ids are large and arbitrary; the game's are small and reused.
  Feed(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
  Feed(Finger(SDL_FINGERDOWN, 42, 0.75f, 0.5f));
  Feed(Mouse(SDL_MOUSEBUTTONDOWN, 160, 90, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
  Frame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(320, 540));
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  EXPECT_EQ(input.GetTouch(1).position, Vec2(960, 360));
  EXPECT_FALSE(input.GetMouseButton(engine::MouseButton::Left));
  EXPECT_FALSE(input.MousePresent());

  Feed(Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f));
  Feed(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // never went down here: dropped
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(640, 540));
  Frame();
  ASSERT_EQ(input.TouchCount(), 1);

  // The lifted finger's number is free again.
  Feed(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
  Frame();
  ASSERT_EQ(input.TouchCount(), 2);
  EXPECT_EQ(input.GetTouch(1).fingerId, 0);
}

TEST_F(SdlInputFeed, WheelKeysAndText) {
  SDL_Event wheel = Event(SDL_MOUSEWHEEL);
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.5f;
  Feed(wheel);
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.preciseY = 0.5f;
  Feed(wheel);  // a flipped wheel turned the same way means the opposite
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_n));
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_LSHIFT));
  SDL_Event text = Event(SDL_TEXTINPUT);
  std::strcpy(text.text.text, "n\xC3\xA9");
  Feed(text);
  Frame();
  EXPECT_FLOAT_EQ(input.WheelDelta(), 1.0f);
  EXPECT_TRUE(input.GetKeyDown(Key::N));
  EXPECT_EQ(input.TextEntered(), "n\xC3\xA9");

  // A held key's repeats are no new presses.
  Feed(KeyEvent(SDL_KEYDOWN, SDLK_n, 1));
  Frame();
  EXPECT_TRUE(input.GetKey(Key::N));
  EXPECT_FALSE(input.GetKeyDown(Key::N));
  Feed(KeyEvent(SDL_KEYUP, SDLK_n));
  Frame();
  EXPECT_TRUE(input.GetKeyUp(Key::N));
}

TEST_F(SdlInputFeed, WindowEventsAreNotInput) {
  EXPECT_FALSE(Feed(Event(SDL_QUIT)));
  EXPECT_FALSE(Feed(Event(SDL_WINDOWEVENT)));
}

}  // namespace
}  // namespace town
