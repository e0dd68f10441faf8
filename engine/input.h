#pragma once
// Pointer, touch and keyboard input. Front ends, the headless runner's scripts and
// tests push raw events at any time; the scene's frame start takes a snapshot that
// the whole frame reads, so every component sees the same touches and keys.
//
// Each finger, mouse button and key makes at most one transition (press or release)
// per frame. An event that would make a second one waits, with everything after it
// on the same channel, for the next frame: a tap pressed and released between two
// frames shows Began in one frame and Ended in the next, so no tap is ever lost.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/scene.h"

namespace engine {

// The integer values are the ones the game's touch handling passes around
// (began 0, moved 1, stationary 2, ended 3).
enum class TouchPhase : uint8_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3 };

enum class MouseButton : uint8_t { Left = 0, Right = 1, Middle = 2 };
inline constexpr int kMouseButtonCount = 3;

enum class Key : uint8_t {
  None = 0,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
  Left, Right, Up, Down,
  Escape, Space, Enter, Tab, Backspace,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  // clang-format on
  Count
};
inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "7", "Left", "Escape", "F5"... The inverse reads any letter case and returns
// nothing for a name it does not know, so a script with a typo gets a clear error.
std::string_view KeyName(Key key);
std::optional<Key> KeyFromName(std::string_view name);

// The finger id under which the mouse's left button shows as a touch.
inline constexpr int kMouseFingerId = -1;

struct Touch {
  int fingerId = 0;
  Vec2 position{0.0f};       // pixels, origin at the bottom left
  Vec2 deltaPosition{0.0f};  // since the previous frame; zero on Began
  Vec2 startPosition{0.0f};  // where the finger went down
  TouchPhase phase = TouchPhase::Began;
};

class Input : public SceneSystem {
 public:
  explicit Input(Scene&) {}

  // ---- injection (any time; takes effect at the next frame start) ----
  void PushFingerDown(int fingerId, const Vec2& position);
  void PushFingerMove(int fingerId, const Vec2& position);
  void PushFingerUp(int fingerId, const Vec2& position);
  void PushMouseMove(const Vec2& position);
  void PushMouseDown(MouseButton button, const Vec2& position);
  void PushMouseUp(MouseButton button, const Vec2& position);
  void PushWheel(float delta);
  void PushKeyDown(Key key);
  void PushKeyUp(Key key);
  // Text typed on a keyboard, UTF-8, for text fields.
  void PushText(std::string_view utf8);

  // ---- the snapshot of this frame ----
  // Fingers in the order they went down. With no finger on the screen, a held or
  // just pressed or released left mouse button shows as the only touch, so the
  // game can read touches alone on every platform.
  int TouchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const std::vector<Touch>& Touches() const { return touches_; }

  bool GetMouseButton(MouseButton button) const { return Button(button).held; }
  bool GetMouseButtonDown(MouseButton button) const { return Button(button).down; }
  bool GetMouseButtonUp(MouseButton button) const { return Button(button).up; }
  const Vec2& MousePosition() const { return mousePosition_; }
  Vec2 MouseDelta() const { return mousePosition_ - previousMousePosition_; }
  // Whether any mouse event has arrived yet; a touch-only device never sends one.
  bool MousePresent() const { return mousePresent_; }
  float WheelDelta() const { return wheel_; }

  bool GetKey(Key key) const { return Channel(key).held; }
  bool GetKeyDown(Key key) const { return Channel(key).down; }
  bool GetKeyUp(Key key) const { return Channel(key).up; }
  // What was typed since the last frame.
  const std::string& TextEntered() const { return text_; }

  // The primary pointer: the first touch, else the mouse.
  Vec2 PointerPosition() const;
  // Some finger or mouse button is down (a touch that ends this frame counts as up).
  bool AnyPointerHeld() const;

  void BeginFrame() override;

 private:
  enum class EventKind : uint8_t {
    FingerDown,
    FingerMove,
    FingerUp,
    MouseMove,
    MouseDown,
    MouseUp,
    Wheel,
    KeyDown,
    KeyUp,
    Text
  };
  struct RawEvent {
    EventKind kind;
    int id = 0;  // finger id, mouse button or key
    Vec2 position{0.0f};
    float wheel = 0.0f;
    std::string text{};
  };
  struct Finger {
    int id;
    Vec2 position;
    Vec2 framePosition;  // at the start of this frame
    Vec2 startPosition;
    bool began = false;  // went down this frame
    bool ended = false;  // went up this frame
  };
  struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
  };
  // Events on one channel stay in order; channels are independent of each other.
  struct ChannelId {
    int group;  // 0 finger, 1 mouse, 2 key, 3 wheel and text
    int id;
    bool operator==(const ChannelId&) const = default;
  };

  static ChannelId ChannelOf(const RawEvent& event);
  // Applies the event to the snapshot; false when it has to wait for the next frame.
  bool Apply(const RawEvent& event);
  bool ApplyFinger(const RawEvent& event);
  bool ApplyPress(ButtonState& state, bool press);
  void BuildTouches();
  Finger* FindFinger(int id);
  const ButtonState& Button(MouseButton button) const { return mouseButtons_[static_cast<size_t>(button)]; }
  const ButtonState& Channel(Key key) const;

  std::vector<RawEvent> queue_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::array<ButtonState, kMouseButtonCount> mouseButtons_{};
  std::array<ButtonState, kKeyCount> keys_{};
  Vec2 mousePosition_{0.0f};
  Vec2 previousMousePosition_{0.0f};
  Vec2 mousePressPosition_{0.0f};
  bool mousePresent_ = false;
  float wheel_ = 0.0f;
  std::string text_;
};

}  // namespace engine
