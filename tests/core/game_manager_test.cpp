// The lazily made game manager and its settings-panel channel.
#include "core/game_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace town {
namespace {

class GameManagerTest : public testing::Test {
 protected:
  void TearDown() override { GameManager::Reset(); }
};

TEST_F(GameManagerTest, IsMadeOnFirstUseAndThenTheSameInstance) {
  GameManager::Reset();
  GameManager& first = GameManager::Instance();
  EXPECT_FALSE(first.isPlaying);
  EXPECT_FALSE(first.settingBG);
  first.isPlaying = true;
  EXPECT_EQ(&GameManager::Instance(), &first);
  EXPECT_TRUE(GameManager::Instance().isPlaying);
  GameManager::Reset();
  EXPECT_FALSE(GameManager::Instance().isPlaying);
}

TEST_F(GameManagerTest, PanelsReactOnlyToTheirOwnNameOnTheSettingsChannel) {
  std::vector<std::string> shown;
  auto panel = [&](std::string name) {
    return [&shown, name](bool value, const std::string& settingName) {
      if (settingName == name) shown.push_back(name + (value ? " open" : " closed"));
    };
  };
  GameManager& manager = GameManager::Instance();
  manager._setting.Add(panel("Sound"));
  const engine::ListenerId camera = manager._setting.Add(panel("Camera"));
  manager._setting.Invoke(true, "Camera");
  manager._setting.Invoke(false, "Camera");
  manager._setting.Remove(camera);  // a disabled panel stops listening
  manager._setting.Invoke(true, "Camera");
  manager._setting.Invoke(true, "Sound");
  EXPECT_EQ(shown, (std::vector<std::string>{"Camera open", "Camera closed", "Sound open"}));
}

}  // namespace
}  // namespace town
