#pragma once
// The game's window: SDL2 with an OpenGL 3.3 core context, resizable, high-DPI
// aware (drawing uses the drawable size, which is in pixels, not the window size,
// which is in screen points), vsync on when the driver allows.
#include <memory>
#include <string>

struct SDL_Window;

namespace town {

struct PixelSize {
  int width = 0;
  int height = 0;
};

class Window {
 public:
  enum class OpenError { None, NoDisplay, NoContext };

  // Opens the window with the context current on this thread, or gives the reason
  // it could not in `error`.
  static std::unique_ptr<Window> Open(const char* title, PixelSize size, OpenError& failure, std::string& error);
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window();

  PixelSize DrawableSize() const;  // pixels
  PixelSize WindowSize() const;    // screen points: what SDL's mouse positions count in
  // The context's version and renderer, for the log ("4.5 (Core Profile) Mesa ..., llvmpipe").
  std::string Driver() const;
  void Present();

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
};

}  // namespace town
