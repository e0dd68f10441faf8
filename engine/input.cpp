#include "engine/input.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace engine {

namespace {

// clang-format off
constexpr std::string_view kKeyNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "Left", "Right", "Up", "Down",
    "Escape", "Space", "Enter", "Tab", "Backspace",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on
static_assert(std::size(kKeyNames) == kKeyCount, "one name per key");

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

std::string_view KeyName(Key key) {
  const auto index = static_cast<size_t>(key);
  return index < std::size(kKeyNames) ? kKeyNames[index] : std::string_view{};
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (size_t i = 1; i < std::size(kKeyNames); ++i)
    if (SameLetters(kKeyNames[i], name)) return static_cast<Key>(i);
  return std::nullopt;
}

// ---- injection -------------------------------------------------------------------

void Input::PushFingerDown(int fingerId, const Vec2& position) {
  queue_.push_back({EventKind::FingerDown, fingerId, position});
}
void Input::PushFingerMove(int fingerId, const Vec2& position) {
  queue_.push_back({EventKind::FingerMove, fingerId, position});
}
void Input::PushFingerUp(int fingerId, const Vec2& position) {
  queue_.push_back({EventKind::FingerUp, fingerId, position});
}
void Input::PushMouseMove(const Vec2& position) { queue_.push_back({EventKind::MouseMove, 0, position}); }
void Input::PushMouseDown(MouseButton button, const Vec2& position) {
  queue_.push_back({EventKind::MouseDown, static_cast<int>(button), position});
}
void Input::PushMouseUp(MouseButton button, const Vec2& position) {
  queue_.push_back({EventKind::MouseUp, static_cast<int>(button), position});
}
void Input::PushWheel(float delta) { queue_.push_back({EventKind::Wheel, 0, Vec2{0.0f}, delta}); }
void Input::PushKeyDown(Key key) { queue_.push_back({EventKind::KeyDown, static_cast<int>(key)}); }
void Input::PushKeyUp(Key key) { queue_.push_back({EventKind::KeyUp, static_cast<int>(key)}); }
void Input::PushText(std::string_view utf8) {
  queue_.push_back({EventKind::Text, 0, Vec2{0.0f}, 0.0f, std::string(utf8)});
}

// ---- snapshot --------------------------------------------------------------------

void Input::BeginFrame() {
  // Fingers reported as ended last frame are gone now.
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) {
    f.framePosition = f.position;
    f.began = false;
  }
  for (ButtonState& b : mouseButtons_) b.down = b.up = false;
  for (ButtonState& k : keys_) k.down = k.up = false;
  previousMousePosition_ = mousePosition_;
  wheel_ = 0.0f;
  text_.clear();

  std::vector<RawEvent> pending;
  pending.swap(queue_);
  std::vector<ChannelId> waiting;
  for (const RawEvent& event : pending) {
    const ChannelId channel = ChannelOf(event);
    const bool blocked = std::find(waiting.begin(), waiting.end(), channel) != waiting.end();
    if (blocked || !Apply(event)) {
      if (!blocked) waiting.push_back(channel);
      queue_.push_back(event);
    }
  }
  BuildTouches();
}

Input::ChannelId Input::ChannelOf(const RawEvent& event) {
  switch (event.kind) {
    case EventKind::FingerDown:
    case EventKind::FingerMove:
    case EventKind::FingerUp:
      return {0, event.id};
    case EventKind::MouseMove:
    case EventKind::MouseDown:
    case EventKind::MouseUp:
      // One channel for position and buttons, so a release keeps the position it
      // happened at even when it has to wait a frame.
      return {1, 0};
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      return {2, event.id};
    case EventKind::Wheel:
    case EventKind::Text:
      break;
  }
  return {3, 0};
}

bool Input::Apply(const RawEvent& event) {
  switch (event.kind) {
    case EventKind::FingerDown:
    case EventKind::FingerMove:
    case EventKind::FingerUp:
      return ApplyFinger(event);
    case EventKind::MouseMove:
      mousePresent_ = true;
      mousePosition_ = event.position;
      return true;
    case EventKind::MouseDown:
    case EventKind::MouseUp: {
      if (event.id < 0 || event.id >= kMouseButtonCount) return true;  // a button we do not track
      mousePresent_ = true;
      const bool press = event.kind == EventKind::MouseDown;
      if (!ApplyPress(mouseButtons_[static_cast<size_t>(event.id)], press)) return false;
      mousePosition_ = event.position;
      if (press && event.id == static_cast<int>(MouseButton::Left)) mousePressPosition_ = event.position;
      return true;
    }
    case EventKind::KeyDown:
    case EventKind::KeyUp:
      if (event.id <= 0 || event.id >= kKeyCount) return true;
      return ApplyPress(keys_[static_cast<size_t>(event.id)], event.kind == EventKind::KeyDown);
    case EventKind::Wheel:
      wheel_ += event.wheel;
      return true;
    case EventKind::Text:
      text_ += event.text;
      return true;
  }
  return true;
}

bool Input::ApplyPress(ButtonState& state, bool press) {
  if (state.down || state.up) return false;  // already changed this frame
  // A press of a held button or a release of a free one repeats what we know.
  if (press == state.held) return true;
  state.held = press;
  (press ? state.down : state.up) = true;
  return true;
}

bool Input::ApplyFinger(const RawEvent& event) {
  Finger* finger = FindFinger(event.id);
  switch (event.kind) {
    case EventKind::FingerDown:
      if (!finger) {
        fingers_.push_back({event.id, event.position, event.position, event.position, true, false});
        return true;
      }
      if (finger->ended) return false;    // lifted this frame; the new press is next frame's
      finger->position = event.position;  // a repeated press of a held finger: a move
      return true;
    case EventKind::FingerMove:
      // A move of an unknown finger, or one that lifted already, is stale: dropped.
      if (finger && !finger->ended) finger->position = event.position;
      return true;
    case EventKind::FingerUp:
      if (!finger || finger->ended) return true;
      if (finger->began) return false;  // pressed this frame: it shows Began first
      finger->position = event.position;
      finger->ended = true;
      return true;
    default:
      return true;
  }
}

Input::Finger* Input::FindFinger(int id) {
  for (Finger& f : fingers_)
    if (f.id == id) return &f;
  return nullptr;
}

const Input::ButtonState& Input::Channel(Key key) const {
  const auto index = static_cast<size_t>(key);
  return index < keys_.size() ? keys_[index] : keys_[0];
}

void Input::BuildTouches() {
  touches_.clear();
  for (const Finger& f : fingers_) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    t.startPosition = f.startPosition;
    if (f.began) {
      t.phase = TouchPhase::Began;
    } else {
      t.deltaPosition = f.position - f.framePosition;
      t.phase = f.ended                                    ? TouchPhase::Ended
                : NearlyEqual(f.position, f.framePosition) ? TouchPhase::Stationary
                                                           : TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
  if (!touches_.empty()) return;
  const ButtonState& left = Button(MouseButton::Left);
  if (!left.held && !left.down && !left.up) return;
  Touch t;
  t.fingerId = kMouseFingerId;
  t.position = mousePosition_;
  t.startPosition = mousePressPosition_;
  if (left.down) {
    t.phase = TouchPhase::Began;
  } else {
    t.deltaPosition = MouseDelta();
    t.phase = left.up                                               ? TouchPhase::Ended
              : NearlyEqual(mousePosition_, previousMousePosition_) ? TouchPhase::Stationary
                                                                    : TouchPhase::Moved;
  }
  touches_.push_back(t);
}

Vec2 Input::PointerPosition() const { return touches_.empty() ? mousePosition_ : touches_.front().position; }

bool Input::AnyPointerHeld() const {
  for (const Touch& t : touches_)
    if (t.phase != TouchPhase::Ended) return true;
  return std::any_of(mouseButtons_.begin(), mouseButtons_.end(), [](const ButtonState& b) { return b.held; });
}

}  // namespace engine
