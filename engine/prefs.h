#pragma once
// The preference store: ints, floats and texts by key, kept in memory and persisted
// as a JSON file in the data folder. A missing or damaged file means defaults (the
// damaged one is reported in the log, and the store starts dirty so that the next
// Save replaces it).
//
// The file: {"floats": {...}, "ints": {...}, "strings": {...}}, one object per type,
// keyed by preference name. Floats are written with enough digits to read back the
// same bits; the ones JSON has no number for are the texts "NaN", "Infinity" and
// "-Infinity".
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class Log;

class Prefs {
 public:
  // An in-memory store that never touches a file (tests, tools).
  Prefs() = default;
  // Loads `file` now; Save writes it back.
  explicit Prefs(std::filesystem::path file, Log* log = nullptr);

  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  // Writes the store if it changed since the last load or save; true when the file
  // is current. Setters do not save by themselves: the game saves on pause and quit
  // and after a batch of changes.
  bool Save();
  bool Dirty() const { return dirty_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();
  // Stores `value` under `key`; the store becomes dirty only when that changes what it holds.
  void Put(std::string_view key, Value value);
  void Warn(const std::string& what) const;

  std::filesystem::path file_;
  Log* log_ = nullptr;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
