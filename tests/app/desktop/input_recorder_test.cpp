// A recorded session replays to the very same input: every frame of the replay's
// snapshot (pointer, buttons, touches, wheel, keys) equals the recorded one, for
// sessions that catch what is easy to get wrong: a press and a move in one frame, a
// tap between two frames, other mouse buttons, held keys, wheel steps, points that
// are no whole pixels.
#include "app/play/input_recorder.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/play/input_script.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace town {
namespace {

using engine::Input;
using engine::Key;
using engine::MouseButton;
using engine::Vec2;

// Everything a component can read from the input in one frame.
struct Snapshot {
  bool mousePresent = false;
  Vec2 mouse{0.0f};
  Vec2 mouseDelta{0.0f};
  std::array<bool, 3 * engine::kMouseButtonCount> buttons{};
  std::vector<std::array<float, 6>> touches;  // id, position, start, phase
  float wheel = 0.0f;
  std::vector<int> keys;  // held, down and up, as a number per key

  static Snapshot Of(const Input& input) {
    Snapshot s;
    s.mousePresent = input.MousePresent();
    s.mouse = input.MousePosition();
    s.mouseDelta = input.MouseDelta();
    for (int b = 0; b < engine::kMouseButtonCount; ++b) {
      const auto button = static_cast<MouseButton>(b);
      s.buttons[3 * b] = input.GetMouseButton(button);
      s.buttons[3 * b + 1] = input.GetMouseButtonDown(button);
      s.buttons[3 * b + 2] = input.GetMouseButtonUp(button);
    }
    for (const engine::Touch& t : input.Touches())
      s.touches.push_back({static_cast<float>(t.fingerId), t.position.x, t.position.y, t.startPosition.x,
                           t.startPosition.y, static_cast<float>(t.phase)});
    s.wheel = input.WheelDelta();
    for (int k = 1; k < engine::kKeyCount; ++k) {
      const auto key = static_cast<Key>(k);
      s.keys.push_back(input.GetKey(key) * 4 + input.GetKeyDown(key) * 2 + input.GetKeyUp(key));
    }
    return s;
  }
  bool operator==(const Snapshot&) const = default;
};

// What a session pushes into the input before each of its frames.
using Push = std::function<void(Input&)>;
struct Session {
  const char* name;
  std::vector<std::vector<Push>> frames;
};

void PrintTo(const Session& session, std::ostream* out) { *out << session.name; }

Push Move(float x, float y) {
  return [=](Input& in) { in.PushMouseMove({x, y}); };
}
Push Down(float x, float y, MouseButton button = MouseButton::Left) {
  return [=](Input& in) {
    in.PushMouseMove({x, y});
    in.PushMouseDown(button, {x, y});
  };
}
Push Up(float x, float y, MouseButton button = MouseButton::Left) {
  return [=](Input& in) {
    in.PushMouseMove({x, y});
    in.PushMouseUp(button, {x, y});
  };
}
Push KeyDown(Key key) {
  return [=](Input& in) { in.PushKeyDown(key); };
}
Push KeyUp(Key key) {
  return [=](Input& in) { in.PushKeyUp(key); };
}
Push Wheel(float delta) {
  return [=](Input& in) { in.PushWheel(delta); };
}

const Session kSessions[] = {
    {"a left drag with the mouse moving before and after it",
     {{Move(10.25f, 20.5f)}, {Move(30, 40)}, {Down(30, 40)}, {Move(50.123456f, 60.987654f)}, {Move(70, 80)},
      {Up(70, 80)}, {Move(90, 100)}, {}}},
    {"a press and a move in the same frame",
     {{Move(5, 5), Down(5, 5), Move(25.5f, 7.75f)}, {Move(26, 9)}, {Up(26, 9)}, {}}},
    {"a tap pressed and released between two frames", {{Down(100, 100), Up(100, 100)}, {}, {}}},
    {"a right drag over a left press",
     {{Down(300, 300, MouseButton::Right)}, {Move(320, 310)}, {Down(320, 310)}, {Up(320, 310, MouseButton::Right)},
      {Move(333.3f, 301)}, {Up(333.3f, 301)}, {Down(1, 2, MouseButton::Middle)}, {Up(1, 2, MouseButton::Middle)}, {}}},
    {"keys tapped, held and pressed twice in a frame",
     {{KeyDown(Key::N)}, {KeyUp(Key::N)}, {KeyDown(Key::Left)}, {KeyDown(Key::A), KeyUp(Key::A)}, {}, {KeyUp(Key::Left)},
      {}, {}}},
    {"wheel steps, two of them in one frame", {{Wheel(1)}, {Wheel(-2.5f), Wheel(0.5f)}, {}, {Wheel(0.1f)}, {}}},
};

class RecordedSession : public testing::TestWithParam<Session> {};

TEST_P(RecordedSession, ReplaysToTheSameInputEveryFrame) {
  const Session& session = GetParam();
  engine::Scene scene;
  Input live(scene);
  InputRecorder recorder({"a test session"});
  std::vector<Snapshot> recorded;
  for (size_t frame = 0; frame < session.frames.size(); ++frame) {
    for (const Push& push : session.frames[frame]) push(live);
    live.BeginFrame();
    recorder.Capture(static_cast<int64_t>(frame), live);
    recorded.push_back(Snapshot::Of(live));
  }
  const std::string text = recorder.Text(static_cast<int64_t>(session.frames.size()));
  EXPECT_EQ(recorder.Unrecordable(), 0);

  std::string error;
  std::optional<InputScript> script = ParseInputScript(text, "session.txt", error);
  ASSERT_TRUE(script) << error << "\n" << text;
  ScriptPlayer player(std::move(*script));
  Input replayed(scene);
  for (size_t frame = 0; frame < recorded.size(); ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    player.Feed(static_cast<int64_t>(frame), replayed, nullptr, nullptr);
    replayed.BeginFrame();
    EXPECT_TRUE(Snapshot::Of(replayed) == recorded[frame]) << text;
  }
  EXPECT_TRUE(player.Finished());
}

INSTANTIATE_TEST_SUITE_P(Sessions, RecordedSession, testing::ValuesIn(kSessions),
                         [](const testing::TestParamInfo<Session>& info) { return "Session" + std::to_string(info.index); });

TEST(InputRecorder, WhatTheScriptCannotSayIsCountedAndNamedAtItsFrame) {
  engine::Scene scene;
  Input input(scene);
  InputRecorder recorder({"touch and text"});
  input.PushFingerDown(3, {10, 10});
  input.PushText("a");
  input.BeginFrame();
  recorder.Capture(0, input);
  recorder.Unrecorded(1, "the window lost focus");
  EXPECT_EQ(recorder.Unrecordable(), 3);
  const std::string text = recorder.Text(2);
  EXPECT_NE(text.find("# frame 0: a finger touched the screen"), std::string::npos) << text;
  EXPECT_NE(text.find("# frame 0: text was typed"), std::string::npos) << text;
  EXPECT_NE(text.find("# frame 1: the window lost focus"), std::string::npos) << text;
  std::string error;
  EXPECT_TRUE(ParseInputScript(text, "touch.txt", error)) << error << "\n" << text;
}

TEST(InputRecorder, AFileThatCannotBeWrittenIsNamedInTheError) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "townlink-no-such-folder" / "x" / "rec.txt";
  std::filesystem::remove_all(file.parent_path().parent_path());
  // A plain file where the folder should be: nothing can be written under it.
  std::filesystem::create_directories(file.parent_path().parent_path());
  { std::FILE* f = std::fopen(file.parent_path().string().c_str(), "w"); ASSERT_NE(f, nullptr); std::fclose(f); }
  const InputRecorder recorder({});
  std::string error;
  EXPECT_FALSE(recorder.Save(file, 0, error));
  EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  std::filesystem::remove_all(file.parent_path().parent_path());
}

struct GrammarCase {
  const char* line;
  const char* problem;  // empty: the line is good
};

class RecordedGrammar : public testing::TestWithParam<GrammarCase> {};

TEST_P(RecordedGrammar, ButtonsAndHeldKeysReadBackOrSayWhatIsWrong) {
  std::string error;
  const bool parsed = ParseInputScript(GetParam().line, "rec.txt", error).has_value();
  const std::string problem = GetParam().problem;
  if (problem.empty()) {
    EXPECT_TRUE(parsed) << error;
  } else {
    EXPECT_FALSE(parsed);
    EXPECT_NE(error.find("rec.txt:1: " + problem), std::string::npos) << error;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecordedGrammar,
    testing::Values(GrammarCase{"1 down 3 4 right", ""}, GrammarCase{"1 up cell 2 3 middle", ""},
                    GrammarCase{"1 keydown Left", ""}, GrammarCase{"1 keyup F5", ""},
                    GrammarCase{"1 down 3 4 thumb", "'thumb' is not a mouse button"},
                    GrammarCase{"1 move 3 4 right", "unexpected 'right'"},
                    GrammarCase{"1 down 3 4 right left", "unexpected 'left'"},
                    GrammarCase{"1 keydown", "expected a key name"},
                    GrammarCase{"1 keyup Hyper", "'Hyper' is not a key name"}));

}  // namespace
}  // namespace town
