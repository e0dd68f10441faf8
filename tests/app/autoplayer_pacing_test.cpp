// The autoplayer pauses between gestures longer than a double tap takes: a press
// within 0.3 s of the last release zooms the board under the finger, and the drag
// that follows lands on the wrong cells (a stray diagonal road that jammed L6).
#include <gtest/gtest.h>

#include <string>

#include "app/play/autoplayer.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "game/game_boot.h"
#include "game/level_scene.h"
#include "persistence/save_keys.h"
#include "persistence/save_load.h"
#include "tests/support/temp_folder.h"

namespace town {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The board's double-tap window, in frames of 1/60 s.
constexpr int kDoubleTapFrames = 18;

TEST(AutoplayerPacing, NoPressFollowsAReleaseWithinTheDoubleTapWindow) {
  engine::TempFolder data;
  SaveLoad::ResetInMemory();
  engine::Log log;
  engine::Random random(1);
  GameBoot boot(BootOptions::Resolve(data.Path(), {}), log);
  engine::Scene scene;
  boot.Start(scene);
  SaveLoad::Save(SaveKeys::_level.Key, 7);  // L6: roads, stores and upgrades in its first minute
  const LevelScene level = BuildLevelScene(scene, ContentFolder(), boot.Prefs(), log, &random);
  engine::Input& input = scene.System<engine::Input>();
  Autoplayer player(scene, level.camera);

  int presses = 0;
  int tooSoon = 0;
  std::string first;
  int lastRelease = -1000;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    player.Step(input);
    scene.Step(kFrame);
    if (input.GetMouseButtonDown(engine::MouseButton::Left)) {
      ++presses;
      if (frame - lastRelease <= kDoubleTapFrames && tooSoon++ == 0)
        first = "frame " + std::to_string(frame) + ": " + player.LastAction();
    }
    if (input.GetMouseButtonUp(engine::MouseButton::Left)) lastRelease = frame;
  }
  EXPECT_GT(presses, 20);
  EXPECT_EQ(tooSoon, 0) << "the first at " << first;
}

}  // namespace
}  // namespace town
