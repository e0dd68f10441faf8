#pragma once
// A recorded or hand-written play session: timed pointer and key events that the
// runner feeds into the game's input exactly where a window would, one frame at a
// time. A script is plain text, one event per line:
//
//   # a comment; blank lines are skipped
//   0.5  tap 640 360                 # left button down, up one frame later
//   1.0  drag cell 0 15 cell 0 18 0.75
//   3.0  down 100 200                # pointer pressed at a screen pixel
//   3.2  move cell 4 4               # pointer moved over a cell's centre
//   3.4  up cell 4 5
//   3.5  down 300 200 right          # another mouse button: right or middle
//   4.0  key N                       # pressed and released one frame later
//   4.5  keydown Left                # held until its keyup
//   4.9  keyup Left
//   5.0  wheel -1
//
// The first number is the game time in seconds at which the event happens (frames
// of 1/60 s, rounded to the nearest frame). A point is either two pixel numbers
// (origin at the bottom left of the 1280 by 720 view) or "cell R C", the centre of
// the board cell with first index R and second index C, placed on the screen
// through the gameplay camera when the event is fed, so a script stays right when
// the camera has moved. A drag presses at its first point, moves along a straight
// line every frame for the given seconds, and releases at its second point.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace engine {
class Camera;
}

namespace town {

class GridManager;

struct ScriptPoint {
  bool isCell = false;
  engine::Vec2 value{0.0f};  // pixels, or (first index, second index) of a cell
};

struct ScriptEvent {
  enum class Kind { Down, Move, Up, KeyDown, KeyUp, Wheel };
  int64_t frame = 0;
  Kind kind = Kind::Move;
  ScriptPoint point;
  // Within a drag: the pointer is `fraction` of the way from `point` to `towards`.
  ScriptPoint towards;
  float fraction = 0.0f;
  engine::MouseButton button = engine::MouseButton::Left;  // of a Down or Up
  engine::Key key = engine::Key::None;
  float wheel = 0.0f;
  int line = 0;  // where it was written, for messages
};

// A parsed script: its events in the order they happen (stable for equal frames).
struct InputScript {
  std::vector<ScriptEvent> events;
};

// Reads a script; on a problem, nothing and `error` says "file:line: what is wrong".
std::optional<InputScript> ReadInputScript(const std::filesystem::path& file, std::string& error);
std::optional<InputScript> ParseInputScript(const std::string& text, const std::string& name, std::string& error);

// Feeds a script into the game's input frame by frame.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(InputScript script) : script_(std::move(script)) {}

  // Pushes every event due at `frame` (the frame about to be stepped). Cell points
  // are placed through `camera` over `grid`'s cells; without them a cell point is
  // skipped with a note in `skipped`.
  void Feed(int64_t frame, engine::Input& input, const engine::Camera* camera, const GridManager* grid);
  bool Finished() const { return next_ >= script_.events.size(); }
  int Skipped() const { return skipped_; }

 private:
  // Where a pointer event falls on the screen, or nothing for a cell point that
  // cannot be placed (no camera or board, a cell off the board, behind the camera).
  std::optional<engine::Vec2> ScreenOf(const ScriptEvent& event, const engine::Camera* camera,
                                       const GridManager* grid) const;

  InputScript script_;
  size_t next_ = 0;
  int skipped_ = 0;
};

}  // namespace town
