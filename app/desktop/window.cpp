#include "app/desktop/window.h"

#include <SDL.h>

#include <cstdlib>

#include "app/desktop/gl.h"

namespace town {
namespace {

bool DisplayNamed() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const char* title, PixelSize size, OpenError& failure, std::string& error) {
  failure = OpenError::None;
  // Checked first because some SDL video drivers "succeed" without a screen and
  // fail later with a less helpful message.
  if (!DisplayNamed()) {
    failure = OpenError::NoDisplay;
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return nullptr;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    failure = OpenError::NoDisplay;
    error = SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<Window> window(new Window());
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  window->window_ = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window->window_) {
    failure = OpenError::NoDisplay;
    error = SDL_GetError();
    return nullptr;
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    failure = OpenError::NoContext;
    error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // Some drivers refuse vsync; the game still runs, since the frame clock measures
  // real time either way.
  SDL_GL_SetSwapInterval(1);
  return window;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

PixelSize Window::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
  return size;
}

PixelSize Window::WindowSize() const {
  PixelSize size;
  SDL_GetWindowSize(window_, &size.width, &size.height);
  return size;
}

std::string Window::Driver() const {
  auto text = [](GLenum name) {
    const auto* value = reinterpret_cast<const char*>(glGetString(name));
    return std::string(value ? value : "unknown");
  };
  return text(GL_VERSION) + ", " + text(GL_RENDERER);
}

void Window::Present() { SDL_GL_SwapWindow(window_); }

}  // namespace town
