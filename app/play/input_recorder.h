#pragma once
// Writes down a play session as an input script (input_script.h) that the runner
// replays: after each game frame it reads what the game's input held in that frame
// (the snapshot every component read, whoever pushed the events: the window's
// mouse and keys or the autoplayer) and writes the events that rebuild the same
// snapshot when they are pushed before the same frame. Times are game frames
// (written as seconds of 1/60 s frames), pointer points are the pixels the game
// saw, written so they read back as the very same numbers.
//
// What the script cannot say is left out with a comment line at its frame and
// counted: fingers of a touch screen and typed text.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace town {

class InputRecorder {
 public:
  // `header` lines open the script as comments (what was played, how to replay it).
  explicit InputRecorder(const std::vector<std::string>& header);

  // The frame `frame` (counting from 0, the runner's count) has just been stepped
  // with `input`'s snapshot.
  void Capture(int64_t frame, const engine::Input& input);
  // Something at `frame` that the script cannot say (and a replay will not do):
  // written as a comment and counted.
  void Unrecorded(int64_t frame, const std::string& what);
  // The script so far, closed by a comment with the number of frames played.
  std::string Text(int64_t frames) const;
  // Writes Text(frames) to `file` (replacing it whole); false with the reason.
  bool Save(const std::filesystem::path& file, int64_t frames, std::string& error) const;
  // Events left out because the script cannot say them.
  int Unrecordable() const { return unrecordable_; }

 private:
  void Line(int64_t frame, const std::string& event);
  void MouseButtons(int64_t frame, const engine::Input& input);
  void Keys(int64_t frame, const engine::Input& input);

  std::string text_;
  std::optional<engine::Vec2> mouse_;  // where the recorded mouse is now
  int unrecordable_ = 0;
};

}  // namespace town
