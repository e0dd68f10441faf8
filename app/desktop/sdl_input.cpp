#include "app/desktop/sdl_input.h"

#include <algorithm>
#include <optional>

namespace town {
namespace {

using engine::Key;

float Ratio(int pixels, int points) {
  return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

std::optional<engine::MouseButton> ButtonFromSdl(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return engine::MouseButton::Left;
    case SDL_BUTTON_RIGHT: return engine::MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return engine::MouseButton::Middle;
    default: return std::nullopt;
  }
}

// Keys count up from a first member in the same order in both enumerations.
Key Offset(Key first, int by) { return static_cast<Key>(static_cast<int>(first) + by); }

}  // namespace

engine::Vec2 ScreenMapping::FromWindow(float x, float y) const {
  const float sx = Ratio(drawable.width, window.width), sy = Ratio(drawable.height, window.height);
  return {(x + 0.5f) * sx, static_cast<float>(drawable.height) - (y + 0.5f) * sy};
}

engine::Vec2 ScreenMapping::FromNormalised(float x, float y) const {
  return {x * static_cast<float>(drawable.width), (1.0f - y) * static_cast<float>(drawable.height)};
}

Key KeyFromSdl(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return Offset(Key::A, key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return Offset(Key::Digit0, key - SDLK_0);
  if (key >= SDLK_F1 && key <= SDLK_F12) return Offset(Key::F1, key - SDLK_F1);
  // The keypad's digits are SDLK_KP_1..SDLK_KP_9 then SDLK_KP_0.
  if (key == SDLK_KP_0) return Key::Digit0;
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return Offset(Key::Digit1, key - SDLK_KP_1);
  switch (key) {
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    default: return Key::None;
  }
}

int SdlInput::FingerId(SDL_TouchID device, SDL_FingerID finger, bool pressed) {
  for (const FingerSlot& slot : fingers_)
    if (slot.device == device && slot.finger == finger) return slot.id;
  if (!pressed) return -1;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const FingerSlot& s) { return s.id == id; })) ++id;
  fingers_.push_back({device, finger, id});
  return id;
}

void SdlInput::FreeFinger(SDL_TouchID device, SDL_FingerID finger) {
  std::erase_if(fingers_, [&](const FingerSlot& s) { return s.device == device && s.finger == finger; });
}

bool SdlInput::Feed(const SDL_Event& event, const ScreenMapping& mapping, engine::Input& input) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL also reports each finger as a mouse; the finger events say it already.
      if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
      input.PushMouseMove(mapping.FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.which == SDL_TOUCH_MOUSEID) return true;
      const std::optional<engine::MouseButton> button = ButtonFromSdl(event.button.button);
      if (!button) return true;
      const engine::Vec2 at =
          mapping.FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN)
        input.PushMouseDown(*button, at);
      else
        input.PushMouseUp(*button, at);
      return true;
    }
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
#if SDL_VERSION_ATLEAST(2, 0, 18)
      float steps = event.wheel.preciseY;
#else
      auto steps = static_cast<float>(event.wheel.y);
#endif
      if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      if (steps != 0.0f) input.PushWheel(steps);
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // A mouse reported as a touch is already in as the mouse.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
      const int id = FingerId(event.tfinger.touchId, event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
      if (id < 0) return true;  // moved or lifted without ever going down here
      const engine::Vec2 at = mapping.FromNormalised(event.tfinger.x, event.tfinger.y);
      if (event.type == SDL_FINGERDOWN) {
        input.PushFingerDown(id, at);
      } else if (event.type == SDL_FINGERMOTION) {
        input.PushFingerMove(id, at);
      } else {
        input.PushFingerUp(id, at);
        FreeFinger(event.tfinger.touchId, event.tfinger.fingerId);
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Held keys repeat; the game wants the press, once.
      if (event.key.repeat) return true;
      const Key key = KeyFromSdl(event.key.keysym.sym);
      if (key == Key::None) return true;
      if (event.type == SDL_KEYDOWN)
        input.PushKeyDown(key);
      else
        input.PushKeyUp(key);
      return true;
    }
    case SDL_TEXTINPUT: input.PushText(event.text.text); return true;
    default: return false;
  }
}

}  // namespace town
