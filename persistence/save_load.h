#pragma once
// The progress store: the player's long-lived progress (the level to play next,
// the challenge flags, the camera offsets of the settings screen) as key/value
// pairs in one small hashed JSON document, "SaveData.json" in the data folder.
// Any part reads a value with Fetch and changes one with Save; SaveProgress writes
// the document. A document whose hash does not match its pairs, that cannot be
// parsed, or that lists a key twice is taken as tampered with: progress is reset.
// Main thread only; the state is static, one per process.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/insertion_ordered_map.h"
#include "persistence/json_helper.h"
#include "persistence/progress_document.h"
#include "persistence/save_keys.h"
#include "services/data_files.h"

namespace engine {
class Log;
}

namespace town {

class SaveLoad {
 public:
  using DictionaryParsing = town::DictionaryParsing;
  using SavedInformation = town::SavedInformation;

  // ---- state (all static; constant-initialised, so usable from any other static) ----
  static constinit inline InsertionOrderedMap _dictionary{};
  static constinit inline SavedInformation _savedInformation{};
  static constinit inline std::string fileName{DataFiles::kProgressBaseName};
  static constinit inline bool isProgressLoaded = false;

  // Where the documents lie and where the store reports. Until this is called the
  // store uses the engine's data folder and reports nowhere.
  static void Configure(const std::filesystem::path& dataFolder, engine::Log* log);
  // Back to the state at process start (nothing loaded); the next Fetch or Save
  // reads the document again. For tests, where it stands for a restart.
  static void ResetInMemory();

  // The stored value of `key`, or its default when the store has none; a miss adds
  // nothing. A stored text that does not decode as T gives the default and a log
  // line naming the key.
  template <class T>
  static T Fetch(const SaveKeys::Keys<T>& key) {
    const std::string* stored = StoredText(key.Key);
    if (!stored) return key.defaultValue;
    std::optional<std::vector<T>> values = JsonHelper::FromJson<T>(*stored);
    if (values && !values->empty()) return values->front();
    ReportUndecodable(key.Key);
    return key.defaultValue;
  }

  // Replaces or adds the pair for `key`; the file changes only on SaveProgress.
  template <class T>
  static void Save(std::string_view key, const T& value) {
    StoreText(key, JsonHelper::ToJson(std::vector<T>{value}, false));
  }

  // Writes the document (atomically: a crash mid-write leaves the old file).
  // False, with a log line, when the file cannot be written.
  static bool SaveProgress();
  // The document's text, with the pair list rebuilt and the hash set.
  static std::string SavedJSON();
  // Reads the document, or creates it; runs on the first Fetch or Save.
  static void LoadProgress();
  // SHA-256 of the text's UTF-8 bytes, 64 lowercase hexadecimal characters.
  static std::string HashGenerator(std::string_view saveContent);

  static std::filesystem::path GetPath();   // the progress document
  static std::filesystem::path GetPath2();  // the game-data file beside it
  // Deletes both files when they exist; the loaded pairs stay in memory.
  static void DeleteProgress();

  static void DictionaryToList();
  static void ListToDictionary();

 private:
  static const std::string* StoredText(std::string_view key);
  static void StoreText(std::string_view key, std::string text);
  static void ReportUndecodable(std::string_view key);
  static std::filesystem::path DataFolder();
  static void Report(std::string_view line, bool warning);

  static constinit inline std::string dataFolder_{};
  static constinit inline engine::Log* log_ = nullptr;
};

}  // namespace town
