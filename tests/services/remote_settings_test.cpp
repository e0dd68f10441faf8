// The tuning file: overrides by lookup key, and everything it cannot take reported
// by name and ignored.
#include "services/remote_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/log.h"
#include "services/remote_config_manager.h"
#include "support/temp_folder.h"

namespace town {
namespace {

void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

std::shared_ptr<const RemoteSettings> Parse(const std::string& text, engine::Log& log) {
  return std::make_shared<RemoteSettings>(RemoteSettings::FromJsonText(text, "tuning.json", &log));
}

TEST(RemoteSettings, AnOverrideReplacesTheDefaultOfItsKey) {
  engine::Log log;
  const RemoteConfigManager config(
      Parse(R"({"remoteZoomEnabled": 0, "DefaultCarSpeed": 22.5, "ChallengeLevelOrder": "CL1"})", log));
  EXPECT_EQ(config.RemoteZoomEnabled, 0);
  EXPECT_EQ(config.DefaultCarSpeed, 22.5f);
  EXPECT_EQ(config.ChallengeLevelOrder, "CL1");
  EXPECT_EQ(config.SourceOf(*RemoteConfigManager::FindField("DefaultCarSpeed")), TuningSource::TuningFile);
  EXPECT_EQ(config.SourceOf(*RemoteConfigManager::FindField("RemoteMoveEnabled")), TuningSource::Default);
  EXPECT_EQ(config.GetFloat("DefaultCarSpeed", 1.0f), 22.5f);
  // A float key also takes a whole number.
  EXPECT_EQ(RemoteConfigManager(Parse(R"({"DefaultCarSpeed": 40})", log)).DefaultCarSpeed, 40.0f);
}

struct Refused {
  const char* json;
  const char* logged;  // a fragment of the log line
};

class RemoteSettingsRefuses : public testing::TestWithParam<Refused> {};

TEST_P(RemoteSettingsRefuses, AMemberItCannotTakeIsLoggedByNameAndIgnored) {
  engine::Log log;
  const auto settings = Parse(GetParam().json, log);
  EXPECT_EQ(settings->Count(), 0u);
  EXPECT_TRUE(log.Contains(GetParam().logged)) << testing::PrintToString(log.Lines());
  const RemoteConfigManager withFile(settings);
  const RemoteConfigManager plain;
  for (const TuningField& field : RemoteConfigManager::Fields())
    EXPECT_EQ(withFile.ValueOf(field), plain.ValueOf(field)) << field.field;
}

INSTANTIATE_TEST_SUITE_P(
    Members, RemoteSettingsRefuses,
    testing::Values(Refused{R"({"MapActivate": 2.5})", "\"MapActivate\" ignored: expected an integer"},
                    Refused{R"({"MapActivate": "3"})", "\"MapActivate\" ignored"},
                    Refused{R"({"MapActivate": 3000000000})", "\"MapActivate\" ignored"},
                    Refused{R"({"DefaultCarSpeed": "fast"})", "\"DefaultCarSpeed\" ignored: expected a finite number"},
                    Refused{R"({"DefaultCarSpeed": 1e300})", "\"DefaultCarSpeed\" ignored"},
                    Refused{R"({"ChallengeLevelOrder": 5})", "\"ChallengeLevelOrder\" ignored: expected a text"},
                    Refused{R"({"NoSuchKey": 1})", "unknown key \"NoSuchKey\" ignored"},
                    // A field name is not its key when the two differ.
                    Refused{R"({"RemoteZoomEnabled": 0})", "its lookup key is \"remoteZoomEnabled\""},
                    Refused{R"({"CarSpawnTimeGrocery": 5})", "it is a preference value"},
                    Refused{R"({"RoadBuyCost": 5})", "it is built in"},
                    Refused{R"({"DefaultCarSpeed": )", "not valid JSON"},
                    Refused{R"([1, 2])", "expected a JSON object"}));

TEST(RemoteSettings, KeepsTheGoodMembersOfAFileWithBadOnes) {
  engine::Log log;
  const RemoteConfigManager config(Parse(R"({"MapActivate": "x", "InterstitialStartLevel": 4})", log));
  EXPECT_EQ(config.MapActivate, 3);
  EXPECT_EQ(config.InterstitialStartLevel, 4);
  EXPECT_TRUE(log.Contains("1 value(s) taken"));
}

TEST(RemoteSettings, StartupTakesTheFlagFileFirstThenTuningJsonInTheDataFolder) {
  engine::TempFolder folder;
  engine::Log log;
  WriteText(folder / "tuning.json", R"({"MapActivate": 7})");
  WriteText(folder / "flag.json", R"({"MapActivate": 9})");

  const auto fromFolder = std::make_shared<RemoteSettings>(RemoteSettings::ForStartup({}, folder.Path(), &log));
  EXPECT_EQ(RemoteConfigManager(fromFolder).MapActivate, 7);
  const auto fromFlag =
      std::make_shared<RemoteSettings>(RemoteSettings::ForStartup(folder / "flag.json", folder.Path(), &log));
  EXPECT_EQ(RemoteConfigManager(fromFlag).MapActivate, 9);

  engine::TempFolder empty;
  log.ClearLines();
  EXPECT_EQ(RemoteSettings::ForStartup({}, empty.Path(), &log).Count(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST(RemoteSettings, AMissingFlagFileIsReportedAndGivesTheDefaults) {
  engine::TempFolder folder;
  engine::Log log;
  const auto settings =
      std::make_shared<RemoteSettings>(RemoteSettings::ForStartup(folder / "missing.json", folder.Path(), &log));
  EXPECT_EQ(settings->Count(), 0u);
  EXPECT_TRUE(log.Contains("missing.json: cannot be read"));
  EXPECT_EQ(RemoteConfigManager(settings).MapActivate, 3);
}

TEST(RemoteSettings, TheRemoteCheckLogsWhetherTheRemoteLoaded) {
  engine::Log log;
  RemoteConfigManager config(nullptr, &log);
  EXPECT_TRUE(log.Contains("remote not loaded"));
  log.ClearLines();
  RemoteConfigManager loaded(Parse(R"({"IsRemoteWorking": 1})", log), &log);
  EXPECT_TRUE(log.Contains("remote loaded"));
  EXPECT_FALSE(log.Contains("remote not loaded"));
  log.ClearLines();
  RemoteConfigManager other(Parse(R"({"IsRemoteWorking": 2})", log), &log);
  EXPECT_FALSE(log.Contains("remote"));
}

}  // namespace
}  // namespace town
