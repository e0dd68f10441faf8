// The remote-connection component publishes a new tuning object each time it is made.
#include "core/remote_connect.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/global_variables.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "services/remote_settings.h"

namespace town {
namespace {

TEST(RemoteConnect, PublishesANewTuningObjectWhenCreated) {
  GlobalVariables::Reset();
  engine::Log log;
  auto settings = std::make_shared<RemoteSettings>(RemoteSettings::FromJsonText(R"({"MapActivate": 4})", "t", &log));
  engine::Scene scene;
  scene.CreateObject("Remote").AddComponent<RemoteConnect>(settings, &log);
  ASSERT_NE(GlobalVariables::RemoteConfig, nullptr);
  EXPECT_EQ(GlobalVariables::RemoteConfig->MapActivate, 4);
  EXPECT_EQ(GlobalVariables::RemoteConfig->RemoteLevelPattern, "Tutorial/L1/L2/L3/L4/L5/L6");
  EXPECT_TRUE(log.Contains("remote not loaded"));

  const RemoteConfigManager* first = GlobalVariables::RemoteConfig.get();
  GlobalVariables::RemoteConfig->MapActivate = 9;
  scene.CreateObject("Remote again").AddComponent<RemoteConnect>();
  EXPECT_NE(GlobalVariables::RemoteConfig.get(), first);
  EXPECT_EQ(GlobalVariables::RemoteConfig->MapActivate, 3);
  GlobalVariables::Reset();
}

}  // namespace
}  // namespace town
