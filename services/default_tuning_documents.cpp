#include "services/default_tuning_documents.h"

#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace town {
namespace {

using Json = nlohmann::ordered_json;

// The shipped per-level values are not part of our data. Every level carries the
// members with neutral values (empty patterns, zero counts and delays, time scale 1),
// which is what a reader of the document would take as "nothing to change".
Json NeutralLevelSettings() {
  Json level;
  level["LevelName"] = "";
  level["Details"] = "";
  level["Roads"] = 0;
  level["Lights"] = 0;
  level["Crosswalks"] = 0;
  level["InitialTimeScale"] = 1.0;
  level["SpawnerCounts"] = 0;
  level["Junction3Min"] = 0;
  level["Junction3Max"] = 0;
  level["Junction4Min"] = 0;
  level["Junction4Max"] = 0;
  for (int j = 1; j <= 6; ++j) level["J" + std::to_string(j)] = 0;
  for (char letter = 'A'; letter <= 'I'; ++letter) {
    const std::string spawner = std::string("Spawner") + letter;
    level[spawner + "_Pattern"] = "";
    level[spawner + "_LoopDelayMin"] = 0.0;
    level[spawner + "_LoopDelayMax"] = 0.0;
    level[spawner + "_SpawnDistanceMin"] = 0.0;
    level[spawner + "_SpawnDistanceMax"] = 0.0;
  }
  return level;
}

std::string BuildLevelRemoteSettings() {
  struct Range {
    int first, last;
  };
  constexpr std::array<Range, 3> kLevelNumbers{{{1, 38}, {1001, 1010}, {5001, 5006}}};
  const Json level = NeutralLevelSettings();
  Json document = Json::object();
  for (const Range& range : kLevelNumbers)
    for (int number = range.first; number <= range.last; ++number) document[std::to_string(number)] = level;
  return document.dump();
}

struct StateTheme {
  std::string_view stateName;
  std::string_view themeName;
  bool extraLayers;  // layers 2 and 3 shown
};

// In this order; "lowa" is spelt with a lower-case L in the shipped table and so
// matches no state.
constexpr std::array<StateTheme, 32> kStateThemes{{
    {"Washington", "Washington", true},
    {"Oregon", "PinkTown", false},
    {"California", "California", true},
    {"Nevada", "DesertTown", false},
    {"Idaho", "LightGreenVillage", false},
    {"Montana", "", false},
    {"Wyoming", "Default", false},
    {"Utah", "DesertVillage", false},
    {"Arizona", "DesertTown", false},
    {"Colorado", "BlueVillage", false},
    {"NewMexico", "GrayVillage", false},
    {"NorthDakota", "GreenVillage", false},
    {"SouthDakota", "BlueMidTown", false},
    {"Nebraska", "LightGreenMidTown", false},
    {"Kansas", "GreenMidTown", false},
    {"Oklahoma", "BlueMidTown", false},
    {"Texas", "PinkTown", false},
    {"Minnesota", "YellowMidTown", false},
    {"Iowa", "", false},
    {"Missouri", "", false},
    {"Arkansas", "PurpleCityTowers", false},
    {"Louisiana", "BlueMidTown", false},
    {"Pennsylvania", "GrayMidTown", false},
    {"NewYork", "Newyork", true},
    {"Wisconsin", "GreenMidTown", false},
    {"Michigan", "", false},
    {"Florida", "PinkTown", false},
    {"Alabama", "GreenMidTown", false},
    {"Kentucky", "DarkBlueMidTown", false},
    {"Ohio", "GreenVillage", false},
    {"Illinois", "PurpleCityTowers", false},
    {"lowa", "BlueVillage", false},
}};

std::string BuildThemeDocument() {
  Json list = Json::array();
  for (const StateTheme& theme : kStateThemes) {
    Json entry;
    entry["themeName"] = theme.themeName;
    entry["stateName"] = theme.stateName;
    entry["layer1"] = 1;
    entry["layer2"] = theme.extraLayers ? 1 : 0;
    entry["layer3"] = theme.extraLayers ? 1 : 0;
    list.push_back(std::move(entry));
  }
  Json document;
  document["themeRemoteDatas"] = std::move(list);
  return document.dump();
}

}  // namespace

const std::string& DefaultLevelRemoteSettingsDocument() {
  static const std::string document = BuildLevelRemoteSettings();
  return document;
}

const std::string& DefaultThemeDocument() {
  static const std::string document = BuildThemeDocument();
  return document;
}

}  // namespace town
