#pragma once
// The game-data store: each record lives in the data folder as "<name>.tovrin", in
// the binary object-graph format of the game-data writer and reader.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/game_data.h"

namespace town {

// What a load gives: the record, or why there is none.
struct GameDataLoad {
  enum class Status {
    Loaded,
    Missing,     // no file yet: a first start
    Unreadable,  // a file that cannot be read or is not a valid game-data file
  };
  Status status = Status::Missing;
  std::optional<GameData> data;
  std::string error;  // for Missing and Unreadable: what happened, naming the file
};

namespace Tovrin::SaveLoadManager {

class DataManager {
 public:
  explicit DataManager(std::filesystem::path folder) : folder_(std::move(folder)) {}

  // Writes the record through an atomic replace: a crash mid-save leaves the previous
  // file whole. False (with `error`) when the record or the file cannot be written.
  bool SaveData(const GameData& gameData, std::string_view fileName, std::string* error = nullptr) const;
  GameDataLoad LoadData(std::string_view fileName) const;
  // Moves an unreadable file aside as "<name>.tovrin.bad", replacing an older copy.
  bool KeepBadCopy(std::string_view fileName, std::string* error = nullptr) const;

  std::filesystem::path FilePath(std::string_view fileName) const;
  std::filesystem::path BadCopyPath(std::string_view fileName) const;

  // The largest file that is read: far above 50 snapshots of 50 by 50 boards (about
  // 20 MiB), small enough that a damaged size field cannot exhaust memory.
  static constexpr std::uintmax_t kReadCap = 64u * 1024u * 1024u;

 private:
  std::filesystem::path folder_;
};

}  // namespace Tovrin::SaveLoadManager
}  // namespace town
