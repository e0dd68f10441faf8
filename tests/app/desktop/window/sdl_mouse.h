#pragma once
// A mouse button event (the left button unless told) through SDL's own event
// queue, at a pixel of the window's drawable (origin bottom left, as the engine
// counts), so window tests go through the same input path as a person's mouse.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/desktop/desktop_app.h"
#include "engine/math.h"

namespace town {

inline void PushMouse(const DesktopApp& app, Uint32 type, const engine::Vec2& pixel, Uint8 button = SDL_BUTTON_LEFT) {
  const PixelSize drawable = app.DrawableSize(), window = app.WindowSize();
  SDL_Event event{};
  event.type = type;
  const int x = static_cast<int>(pixel.x * window.width / drawable.width);
  const int y = static_cast<int>((drawable.height - pixel.y) * window.height / drawable.height);
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON(button);
  } else {
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
  }
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

}  // namespace town
