#include "app/play/input_recorder.h"

#include <cstdio>

#include "engine/io.h"

namespace town {
namespace {

constexpr double kFramesPerSecond = 60.0;

// Nine significant digits bring a float back bit for bit, so a replayed point
// casts the same rays and hits the same cells.
std::string Number(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

std::string Point(const engine::Vec2& pixel) { return Number(pixel.x) + " " + Number(pixel.y); }

// Where the left button went down in this frame: the mouse's touch starts there,
// which may lie short of where the mouse ended the frame.
engine::Vec2 LeftPressPoint(const engine::Input& input) {
  for (const engine::Touch& touch : input.Touches())
    if (touch.fingerId == engine::kMouseFingerId && touch.phase == engine::TouchPhase::Began) return touch.startPosition;
  return input.MousePosition();
}

struct NamedButton {
  engine::MouseButton button;
  const char* suffix;  // after the point in a down or up line
};
constexpr NamedButton kButtons[] = {{engine::MouseButton::Left, ""},
                                    {engine::MouseButton::Right, " right"},
                                    {engine::MouseButton::Middle, " middle"}};

}  // namespace

InputRecorder::InputRecorder(const std::vector<std::string>& header) {
  for (const std::string& line : header) text_ += "# " + line + "\n";
}

void InputRecorder::Line(int64_t frame, const std::string& event) {
  // Six decimals of a second are a thousandth of a frame: the runner rounds back
  // to exactly this frame.
  char time[32];
  std::snprintf(time, sizeof time, "%.6f", static_cast<double>(frame) / kFramesPerSecond);
  text_ += time;
  text_ += " " + event + "\n";
}

void InputRecorder::Capture(int64_t frame, const engine::Input& input) {
  if (input.MousePresent()) MouseButtons(frame, input);
  if (input.WheelDelta() != 0.0f) Line(frame, "wheel " + Number(input.WheelDelta()));
  Keys(frame, input);
  for (const engine::Touch& touch : input.Touches())
    if (touch.fingerId != engine::kMouseFingerId && touch.phase == engine::TouchPhase::Began)
      Unrecorded(frame, "a finger touched the screen");
  if (!input.TextEntered().empty()) Unrecorded(frame, "text was typed");
}

void InputRecorder::Unrecorded(int64_t frame, const std::string& what) {
  ++unrecordable_;
  text_ += "# frame " + std::to_string(frame) + ": " + what + " (not in the script)\n";
}

void InputRecorder::MouseButtons(int64_t frame, const engine::Input& input) {
  const engine::Vec2 at = input.MousePosition();
  for (const NamedButton& named : kButtons) {
    if (input.GetMouseButtonDown(named.button)) {
      const engine::Vec2 press = named.button == engine::MouseButton::Left ? LeftPressPoint(input) : at;
      Line(frame, "down " + Point(press) + named.suffix);
      mouse_ = press;
    }
    if (input.GetMouseButtonUp(named.button)) {
      Line(frame, "up " + Point(at) + named.suffix);
      mouse_ = at;
    }
  }
  // Moves without a press still count: the next frame's mouse delta starts here.
  if (!mouse_ || *mouse_ != at) {
    Line(frame, "move " + Point(at));
    mouse_ = at;
  }
}

void InputRecorder::Keys(int64_t frame, const engine::Input& input) {
  for (int k = 1; k < engine::kKeyCount; ++k) {
    const auto key = static_cast<engine::Key>(k);
    const std::string name(engine::KeyName(key));
    if (input.GetKeyDown(key)) Line(frame, "keydown " + name);
    if (input.GetKeyUp(key)) Line(frame, "keyup " + name);
  }
}

std::string InputRecorder::Text(int64_t frames) const {
  return text_ + "# " + std::to_string(frames) + " frames played\n";
}

bool InputRecorder::Save(const std::filesystem::path& file, int64_t frames, std::string& error) const {
  std::string reason;
  if (engine::WriteFileAtomic(file, Text(frames), &reason)) return true;
  error = file.string() + ": " + (reason.empty() ? std::string("cannot be written") : reason);
  return false;
}

}  // namespace town
