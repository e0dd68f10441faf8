// The settings toggle that switches the level-creation mode: it shows the stored
// choice when it appears and stores each new one.
#include "core/home_create.h"

#include <gtest/gtest.h>

#include "core/level_state_manager.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "engine/ui_controls.h"

namespace town {
namespace {

class HomeCreateToggle : public ::testing::TestWithParam<int> {
 protected:
  HomeCreate& Create() {
    engine::GameObject& object = scene.CreateObject("HomeCreate");
    object.SetActive(false);
    toggle = &object.AddComponent<engine::Toggle>();
    HomeCreate& home = object.AddComponent<HomeCreate>(prefs);
    object.SetActive(true);
    return home;
  }

  engine::Scene scene;
  engine::Prefs prefs;
  engine::Toggle* toggle = nullptr;
};

TEST_P(HomeCreateToggle, ShowsTheStoredChoiceAndStoresEachNewOne) {
  prefs.SetInt(LevelStateManager::kHomeCreateKey, GetParam());
  Create();
  EXPECT_EQ(toggle->IsOn(), GetParam() == 1);
  toggle->SetIsOn(GetParam() != 1);
  EXPECT_EQ(prefs.GetInt(LevelStateManager::kHomeCreateKey, -1), GetParam() == 1 ? 0 : 1);
  toggle->SetIsOn(GetParam() == 1);
  EXPECT_EQ(prefs.GetInt(LevelStateManager::kHomeCreateKey, -1), GetParam());
}

INSTANTIATE_TEST_SUITE_P(StoredChoice, HomeCreateToggle, ::testing::Values(0, 1));

}  // namespace
}  // namespace town
