/*
 * Turns the text of an input script into engine input, in two stages. Parsing splits each line
 * into words, checks them and expands the line into one or more events stamped with a frame; the
 * events are then sorted by frame. Playback walks that sorted list with a cursor and pushes each
 * event once its frame has come. Cell positions stay as cell indices until playback and are turned
 * into pixels only then, with the camera and grid passed in for that frame. A bad line rejects the
 * whole script, while a pointer event that has no screen position during playback is only skipped
 * and counted.
 */
#include "app/play/input_script.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "board/grid_base.h"
#include "board/grid_manager.h"
#include "engine/camera.h"
#include "engine/io.h"

namespace town {
namespace {

constexpr double kFramesPerSecond = 60.0;
// A script is typed by hand or recorded: anything bigger is not a script.
constexpr std::uintmax_t kMaxScriptBytes = 4u * 1024u * 1024u;
// Past a day of game time a script is a typo.
constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
// Bounds how far one line can expand: a drag makes one move per frame, so 60 s gives at most 3600
// moves.
constexpr double kMaxDragSeconds = 60.0;

// Reads the words of one line and says precisely what is wrong with them.
class LineReader {
 public:
  LineReader(const std::string& line, std::string name, int number) : number_(number), name_(std::move(name)) {
    std::istringstream words(line);
    for (std::string word; words >> word;) words_.push_back(word);
  }

  bool AtEnd() const { return next_ >= words_.size(); }
  const std::string& Error() const { return error_; }
  int Number() const { return number_; }

  bool Word(std::string& out, const char* what) {
    if (AtEnd()) return Fail(std::string("expected ") + what);
    out = words_[next_++];
    return true;
  }

  // The whole word has to be used up, so "12px" fails although strtod reads 12 from it. The finite
  // check is needed besides the range, because NaN compares false with both limits. `out` may
  // already be overwritten when this returns false.
  bool Number(double& out, const char* what, double min, double max) {
    std::string word;
    if (!Word(word, what)) return false;
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    if (end != word.c_str() + word.size() || !std::isfinite(out) || out < min || out > max) {
      std::ostringstream reason;
      reason << "'" << word << "' is not " << what << " from " << min << " to " << max;
      return Fail(reason.str());
    }
    return true;
  }

  // Peeks at the next word to choose the form: "cell 3 4" gives cell indices, "120 45.5" gives
  // pixels. `out` is assigned only once both numbers are good.
  bool Point(ScriptPoint& out) {
    if (!AtEnd() && words_[next_] == "cell") {
      ++next_;
      double row = 0.0, column = 0.0;
      if (!Number(row, "a cell's first index", 0.0, 1000.0) || !Number(column, "a cell's second index", 0.0, 1000.0))
        return false;
      if (row != std::floor(row) || column != std::floor(column)) return Fail("cell indices are whole numbers");
      out = {true, {static_cast<float>(row), static_cast<float>(column)}};
      return true;
    }
    double x = 0.0, y = 0.0;
    if (!Number(x, "a pixel x", -10000.0, 10000.0) || !Number(y, "a pixel y", -10000.0, 10000.0)) return false;
    out = {false, {static_cast<float>(x), static_cast<float>(y)}};
    return true;
  }

  // Called after the last expected word, so that leftover words are an error and not silently
  // ignored.
  bool Finish() {
    if (!AtEnd()) return Fail("unexpected '" + words_[next_] + "'");
    return true;
  }

  // Keeps the first error, which is the one nearest the cause. It always returns false, so callers
  // can report and leave in one statement.
  bool Fail(std::string reason) {
    if (error_.empty()) error_ = name_ + ":" + std::to_string(number_) + ": " + reason;
    return false;
  }

 private:
  std::vector<std::string> words_;
  size_t next_ = 0;
  int number_;
  std::string name_;
  std::string error_;
};

std::optional<engine::MouseButton> MouseButtonFromName(const std::string& name) {
  if (name == "left") return engine::MouseButton::Left;
  if (name == "right") return engine::MouseButton::Right;
  if (name == "middle") return engine::MouseButton::Middle;
  return std::nullopt;
}

// Rounds because written times are cut to a few decimals: frame 2 recorded as 0.033333 s gives
// 1.99998, which truncation would turn into frame 1.
int64_t FrameOf(double seconds) { return static_cast<int64_t>(std::llround(seconds * kFramesPerSecond)); }

// Setting `towards` to the same point makes the event stand still: interpolating between equal
// points gives that point for whatever fraction.
ScriptEvent Pointer(ScriptEvent::Kind kind, int64_t frame, const ScriptPoint& point, int line) {
  ScriptEvent event;
  event.kind = kind;
  event.frame = frame;
  event.point = point;
  event.towards = point;
  event.line = line;
  return event;
}

// The points of a drag, one per frame from its press to its release.
void AddDrag(std::vector<ScriptEvent>& events, int64_t start, const ScriptPoint& from, const ScriptPoint& to,
             double seconds, int line) {
  // At least one move, so a drag of 0 s still reaches its target and the fraction below never
  // divides by zero. A 0.5 s drag at frame 60 presses at 60, moves on frames 61 to 90 and releases
  // at 91.
  const int64_t frames = std::max<int64_t>(1, FrameOf(seconds));
  events.push_back(Pointer(ScriptEvent::Kind::Down, start, from, line));
  for (int64_t i = 1; i <= frames; ++i) {
    // Each move stores both ends and its share of the way, not a finished position, since cells
    // have no pixel position until playback.
    ScriptEvent move = Pointer(ScriptEvent::Kind::Move, start + i, from, line);
    move.towards = to;
    move.fraction = static_cast<float>(i) / static_cast<float>(frames);
    events.push_back(move);
  }
  events.push_back(Pointer(ScriptEvent::Kind::Up, start + frames + 1, to, line));
}

// Appends events only after the whole line has been checked; on false the reason is in the
// reader's error.
bool ParseLine(LineReader& reader, std::vector<ScriptEvent>& events) {
  double seconds = 0.0;
  std::string verb;
  if (!reader.Number(seconds, "a time in seconds", 0.0, kMaxSeconds) || !reader.Word(verb, "an event")) return false;
  const int64_t frame = FrameOf(seconds);
  const int line = reader.Number();
  ScriptPoint point, to;
  if (verb == "down" || verb == "move" || verb == "up") {
    if (!reader.Point(point)) return false;
    const auto kind = verb == "down" ? ScriptEvent::Kind::Down
                      : verb == "up" ? ScriptEvent::Kind::Up
                                     : ScriptEvent::Kind::Move;
    ScriptEvent event = Pointer(kind, frame, point, line);
    // A move takes no button, so an extra word after it is left for Finish to reject. Without a
    // button word, a press or release keeps the event's default button.
    if (kind != ScriptEvent::Kind::Move && !reader.AtEnd()) {
      std::string button;
      reader.Word(button, "a mouse button");
      const std::optional<engine::MouseButton> parsed = MouseButtonFromName(button);
      if (!parsed) return reader.Fail("'" + button + "' is not a mouse button (left, right, middle)");
      event.button = *parsed;
    }
    if (!reader.Finish()) return false;
    events.push_back(event);
    return true;
  }
  if (verb == "tap") {
    if (!reader.Point(point) || !reader.Finish()) return false;
    events.push_back(Pointer(ScriptEvent::Kind::Down, frame, point, line));
    // The release comes one frame later, so that press and release fall into separate frames.
    events.push_back(Pointer(ScriptEvent::Kind::Up, frame + 1, point, line));
    return true;
  }
  if (verb == "drag") {
    double dragSeconds = 0.0;
    if (!reader.Point(point) || !reader.Point(to) ||
        !reader.Number(dragSeconds, "a drag time in seconds", 0.0, kMaxDragSeconds) || !reader.Finish())
      return false;
    // Playback looks only at the start point to tell cells from pixels, so a mixed drag would have
    // its end read in the wrong units.
    if (point.isCell != to.isCell) return reader.Fail("a drag goes from cell to cell or from pixel to pixel");
    AddDrag(events, frame, point, to, dragSeconds, line);
    return true;
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    std::string name;
    if (!reader.Word(name, "a key name") || !reader.Finish()) return false;
    const std::optional<engine::Key> key = engine::KeyFromName(name);
    if (!key) return reader.Fail("'" + name + "' is not a key name (A-Z, 0-9, Left, Escape, F5, ...)");
    ScriptEvent down;
    down.kind = ScriptEvent::Kind::KeyDown;
    down.frame = frame;
    down.key = *key;
    down.line = line;
    ScriptEvent up = down;
    up.kind = ScriptEvent::Kind::KeyUp;
    // "key" is a press and a release one frame later; the other two are one each.
    if (verb == "key") up.frame = frame + 1;
    if (verb != "keyup") events.push_back(down);
    if (verb != "keydown") events.push_back(up);
    return true;
  }
  if (verb == "wheel") {
    double delta = 0.0;
    if (!reader.Number(delta, "a wheel step", -100.0, 100.0) || !reader.Finish()) return false;
    ScriptEvent wheel;
    wheel.kind = ScriptEvent::Kind::Wheel;
    wheel.frame = frame;
    wheel.wheel = static_cast<float>(delta);
    wheel.line = line;
    events.push_back(wheel);
    return true;
  }
  return reader.Fail("'" + verb + "' is not an event (down, move, up, tap, drag, key, keydown, keyup, wheel)");
}

}  // namespace

std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& name, std::string& error) {
  InputScript script;
  std::istringstream lines(text);
  std::string line;
  // Blank and comment lines are counted too, so the number in an error matches the line in an
  // editor.
  for (int number = 1; std::getline(lines, line); ++number) {
    // Cuts from the first '#', wherever it stands, so a comment may follow an event on the same
    // line.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    LineReader reader(line, name, number);
    if (reader.AtEnd()) continue;
    if (!ParseLine(reader, script.events)) {
      error = reader.Error();
      return std::nullopt;
    }
  }
  // Lines may come in any time order, and a long drag can overlap the lines after it. The sort has
  // to be stable: events of the same frame keep their script order, such as a press written before
  // its release.
  std::stable_sort(script.events.begin(), script.events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.frame < b.frame; });
  return script;
}

// An unreadable file and a bad line both come back as nullopt with `error` set; a file without
// events gives an empty script, which is not an error.
std::optional<InputScript> ReadInputScript(const std::filesystem::path& file, std::string& error) {
  std::string reason;
  const std::optional<std::string> text = engine::ReadFile(file, kMaxScriptBytes, &reason);
  if (!text) {
    error = file.string() + ": " + (reason.empty() ? std::string("cannot be read") : reason);
    return std::nullopt;
  }
  return ParseInputScript(*text, file.string(), error);
}

std::optional<engine::Vec2> ScriptPlayer::ScreenOf(const ScriptEvent& event, const engine::Camera* camera,
                                                   const GridManager* grid) const {
  // A pixel drag from x 100 to x 200 at fraction 0.25 gives 125. This path needs neither camera
  // nor grid.
  if (!event.point.isCell) return event.point.value + (event.towards.value - event.point.value) * event.fraction;
  if (!camera || !grid) return std::nullopt;
  const GridBase* from = grid->GetGridBaseAtIndex(event.point.value);
  const GridBase* to = grid->GetGridBaseAtIndex(event.towards.value);
  if (!from || !to) return std::nullopt;
  // Along a drag the pointer moves straight between the two cells' centres on the
  // ground, as a finger would.
  const engine::Vec3 start = from->GetTransform().Position(), end = to->GetTransform().Position();
  // Interpolates on the ground first and projects afterwards, with the camera as it is now, so the
  // pointer stays on the line between the cells even if the view changes during the drag.
  const engine::Vec3 screen = camera->WorldToScreenPoint(start + (end - start) * event.fraction);
  if (screen.z <= 0.0f) return std::nullopt;  // behind the camera
  return engine::Vec2(screen.x, screen.y);
}

// Expects frames in rising order, since `next_` only moves forward. Events whose frame has already
// passed are still pushed, in order, at the next call.
void ScriptPlayer::Feed(int64_t frame, engine::Input& input, const engine::Camera* camera, const GridManager* grid) {
  for (; next_ < script_.events.size() && script_.events[next_].frame <= frame; ++next_) {
    const ScriptEvent& event = script_.events[next_];
    // For keys and the wheel, `continue` goes straight to the next event, so they work without a
    // camera or grid; only pointer events break out to the code below.
    switch (event.kind) {
      case ScriptEvent::Kind::KeyDown:
        input.PushKeyDown(event.key);
        continue;
      case ScriptEvent::Kind::KeyUp:
        input.PushKeyUp(event.key);
        continue;
      case ScriptEvent::Kind::Wheel:
        input.PushWheel(event.wheel);
        continue;
      default:
        break;
    }
    const std::optional<engine::Vec2> at = ScreenOf(event, camera, grid);
    if (!at) {
      ++skipped_;
      continue;
    }
    // The move goes first, so the pointer is already at the point when the button changes there.
    // For a move event it is the only push.
    input.PushMouseMove(*at);
    if (event.kind == ScriptEvent::Kind::Down) input.PushMouseDown(event.button, *at);
    if (event.kind == ScriptEvent::Kind::Up) input.PushMouseUp(event.button, *at);
  }
}

}  // namespace town
