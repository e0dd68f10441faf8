#pragma once
// The game-data record: the player's money, a few settings and the level snapshots.
// It is the whole game-data file. Fields in declaration order, which is also their
// order in the file.
#include <cstdint>

#include "persistence/saved_level_data.h"

namespace town {

struct SettingsData {
  bool Sounds = true;
  bool Vibration = true;
  float CameraMoveMin = 100.0f;
  float CameraMoveMax = 500.0f;

  bool operator==(const SettingsData&) const = default;
};

struct PlayerData {
  std::int32_t Money = 10000;  // the wallet: all of the player's money

  bool operator==(const PlayerData&) const = default;
};

struct GameData {
  SettingsData Settings;
  PlayerData Player;
  town::SavedLevelData SavedLevelData;

  bool operator==(const GameData&) const = default;
};

}  // namespace town
