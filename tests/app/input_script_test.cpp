#include "app/play/input_script.h"

#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene.h"

namespace town {
namespace {

using Kind = ScriptEvent::Kind;

InputScript Parse(const std::string& text) {
  std::string error;
  std::optional<InputScript> script = ParseInputScript(text, "play.txt", error);
  EXPECT_TRUE(script) << error;
  return script.value_or(InputScript{});
}

TEST(InputScript, TimesBecomeFramesAndEventsComeInTimeOrder) {
  const InputScript script = Parse(
      "# warm-up\n"
      "\n"
      "2.0 key N   # level creation\n"
      "0.5 tap 640 360\n");
  ASSERT_EQ(script.events.size(), 4u);
  EXPECT_EQ(script.events[0].kind, Kind::Down);
  EXPECT_EQ(script.events[0].frame, 30);
  EXPECT_EQ(script.events[1].kind, Kind::Up);
  EXPECT_EQ(script.events[1].frame, 31);
  EXPECT_EQ(script.events[2].kind, Kind::KeyDown);
  EXPECT_EQ(script.events[2].key, engine::Key::N);
  EXPECT_EQ(script.events[2].frame, 120);
  EXPECT_EQ(script.events[3].kind, Kind::KeyUp);
  EXPECT_EQ(script.events[3].line, 3);
}

TEST(InputScript, ADragPressesMovesEveryFrameAndReleasesAtItsEnd) {
  const InputScript script = Parse("1 drag cell 0 15 cell 3 15 0.05\n");
  // 0.05 s is three frames: a press, three moves, a release.
  ASSERT_EQ(script.events.size(), 5u);
  EXPECT_EQ(script.events.front().kind, Kind::Down);
  EXPECT_TRUE(script.events.front().point.isCell);
  EXPECT_EQ(script.events.front().point.value, engine::Vec2(0.0f, 15.0f));
  EXPECT_FLOAT_EQ(script.events[1].fraction, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(script.events[3].fraction, 1.0f);
  EXPECT_EQ(script.events[3].towards.value, engine::Vec2(3.0f, 15.0f));
  EXPECT_EQ(script.events.back().kind, Kind::Up);
  EXPECT_EQ(script.events.back().frame, 64);
  EXPECT_EQ(script.events.back().point.value, engine::Vec2(3.0f, 15.0f));
}

struct BadLine {
  const char* text;
  const char* message;
};

class InputScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(InputScriptErrors, NameTheFileTheLineAndTheProblem) {
  std::string error;
  EXPECT_FALSE(ParseInputScript(std::string("0 tap 1 1\n") + GetParam().text, "play.txt", error));
  EXPECT_EQ(error, GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, InputScriptErrors,
    testing::Values(BadLine{"1 jump 3", "play.txt:2: 'jump' is not an event (down, move, up, tap, drag, key, keydown, keyup, wheel)"},
                    BadLine{"soon tap 1 1", "play.txt:2: 'soon' is not a time in seconds from 0 to 86400"},
                    BadLine{"-1 tap 1 1", "play.txt:2: '-1' is not a time in seconds from 0 to 86400"},
                    BadLine{"1 tap 5", "play.txt:2: expected a pixel y"},
                    BadLine{"1 tap 5 6 7", "play.txt:2: unexpected '7'"},
                    BadLine{"1 tap cell 1.5 2", "play.txt:2: cell indices are whole numbers"},
                    BadLine{"1 drag cell 0 0 10 10 1", "play.txt:2: a drag goes from cell to cell or from pixel to pixel"},
                    BadLine{"1 drag 0 0 10 10", "play.txt:2: expected a drag time in seconds"},
                    BadLine{"1 key Shiftt", "play.txt:2: 'Shiftt' is not a key name (A-Z, 0-9, Left, Escape, F5, ...)"},
                    BadLine{"1 wheel nan", "play.txt:2: 'nan' is not a wheel step from -100 to 100"}));

TEST(InputScript, AFileThatCannotBeReadSaysSo) {
  std::string error;
  EXPECT_FALSE(ReadInputScript("/no/such/folder/play.txt", error));
  EXPECT_NE(error.find("/no/such/folder/play.txt"), std::string::npos) << error;
}

TEST(ScriptPlayer, PixelEventsReachTheInputOnTheirFrames) {
  engine::Scene scene;
  engine::Input& input = scene.System<engine::Input>();
  ScriptPlayer player(Parse("0 down 100 200\n0.05 drag 0 0 60 30 0.05\n"));
  std::vector<engine::Vec2> seen;
  for (int64_t frame = 0; frame < 8; ++frame) {
    player.Feed(frame, input, nullptr, nullptr);
    scene.Step(1.0f / 60.0f);
    seen.push_back(input.MousePosition());
  }
  EXPECT_TRUE(player.Finished());
  EXPECT_EQ(seen[0], engine::Vec2(100.0f, 200.0f));
  EXPECT_EQ(seen[3], engine::Vec2(0.0f, 0.0f));     // the drag's press
  EXPECT_EQ(seen[4], engine::Vec2(20.0f, 10.0f));   // a third of the way
  EXPECT_EQ(seen[6], engine::Vec2(60.0f, 30.0f));   // its end
  EXPECT_EQ(player.Skipped(), 0);
}

TEST(ScriptPlayer, ACellPointWithoutABoardIsSkippedNotGuessed) {
  engine::Scene scene;
  engine::Input& input = scene.System<engine::Input>();
  ScriptPlayer player(Parse("0 tap cell 3 4\n"));
  player.Feed(0, input, nullptr, nullptr);
  player.Feed(1, input, nullptr, nullptr);
  scene.Step(1.0f / 60.0f);
  EXPECT_EQ(player.Skipped(), 2);
  EXPECT_FALSE(input.GetMouseButton(engine::MouseButton::Left));
}

}  // namespace
}  // namespace town
