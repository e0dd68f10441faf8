#pragma once
// SDL's input events as the engine's input: the mouse (its buttons, motion and
// wheel), touch fingers, keys and typed text, in drawable pixels with the origin at
// the bottom left, as the UI and the camera read them. On a high-DPI display the
// window's coordinates are screen points, fewer than the pixels drawn, so every
// position is converted here and nowhere else.
#include <SDL.h>

#include <vector>

#include "app/desktop/window.h"
#include "engine/input.h"

namespace town {

// The window's size in screen points and its drawable size in pixels, this frame.
struct ScreenMapping {
  PixelSize window;
  PixelSize drawable;

  // A window position (points, origin top left, as SDL's mouse reports whole
  // points) as the pixel at that point's centre, origin bottom left.
  engine::Vec2 FromWindow(float x, float y) const;
  // A touch position (0..1 across the window, top left origin) in pixels.
  engine::Vec2 FromNormalised(float x, float y) const;
};

// The engine's key for an SDL key, or Key::None for a key the game does not read.
engine::Key KeyFromSdl(SDL_Keycode key);

class SdlInput {
 public:
  // Pushes what `event` says to `input`; false when it is not an input event.
  bool Feed(const SDL_Event& event, const ScreenMapping& mapping, engine::Input& input);

 private:
  // SDL names a finger by its device and a large id; the engine by a small number,
  // free again once the finger lifts, and never the mouse's.
  int FingerId(SDL_TouchID device, SDL_FingerID finger, bool pressed);
  void FreeFinger(SDL_TouchID device, SDL_FingerID finger);

  struct FingerSlot {
    SDL_TouchID device;
    SDL_FingerID finger;
    int id;
  };
  std::vector<FingerSlot> fingers_;
};

}  // namespace town
