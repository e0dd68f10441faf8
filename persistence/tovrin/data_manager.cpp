#include "persistence/tovrin/data_manager.h"

#include <system_error>

#include "engine/io.h"
#include "persistence/game_data_reader.h"
#include "persistence/game_data_writer.h"

namespace town::Tovrin::SaveLoadManager {

std::filesystem::path DataManager::FilePath(std::string_view fileName) const {
  return folder_ / (std::string(fileName) + ".tovrin");
}

std::filesystem::path DataManager::BadCopyPath(std::string_view fileName) const {
  return folder_ / (std::string(fileName) + ".tovrin.bad");
}

bool DataManager::SaveData(const GameData& gameData, std::string_view fileName, std::string* error) const {
  const std::string bytes = WriteGameData(gameData, error);
  if (bytes.empty()) return false;
  if (!engine::EnsureFolder(folder_)) {
    if (error) *error = "cannot create the data folder " + folder_.string();
    return false;
  }
  return engine::WriteFileAtomic(FilePath(fileName), bytes, error);
}

GameDataLoad DataManager::LoadData(std::string_view fileName) const {
  const std::filesystem::path path = FilePath(fileName);
  GameDataLoad result;
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) {
    result.status = GameDataLoad::Status::Missing;
    result.error = "no game-data file at " + path.string();
    return result;
  }
  result.status = GameDataLoad::Status::Unreadable;
  const std::optional<std::string> bytes = engine::ReadFile(path, kReadCap, &result.error);  // names the file
  if (!bytes) return result;
  std::string reason;
  result.data = ReadGameData(*bytes, &reason);
  if (!result.data) {
    result.error = path.string() + ": " + reason;
    return result;
  }
  result.error.clear();
  result.status = GameDataLoad::Status::Loaded;
  return result;
}

bool DataManager::KeepBadCopy(std::string_view fileName, std::string* error) const {
  std::error_code ec;
  // A rename replaces the older copy in one step and never leaves two half files.
  std::filesystem::rename(FilePath(fileName), BadCopyPath(fileName), ec);
  if (ec && error)
    *error =
        "cannot keep " + FilePath(fileName).string() + " as " + BadCopyPath(fileName).string() + ": " + ec.message();
  return !ec;
}

}  // namespace town::Tovrin::SaveLoadManager
