#pragma once
// Reading authored records from JSON with validation. Every problem becomes a
// ContentError that names the file, the field path and what was expected, so the
// game can refuse the record with a clear message instead of crashing on it.
// Readers collect all problems of a record, not just the first, so an author sees
// every mistake at once.
#include <climits>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.h"

namespace town {

struct ContentError {
  std::string file;
  std::string path;      // e.g. "levels[2].record.TargetHouse"
  std::string expected;  // e.g. "an integer of at least 0"
  std::string found;     // the value as written, or "nothing"
  // "<file>: <path>: expected <expected>, found <found>"
  std::string Message() const;
};

// The JSON document of an authored file no larger than `cap` bytes, or nothing with
// one error added: the file cannot be read (`what` names what it should have been:
// "a readable level file") or it is not valid JSON.
std::optional<nlohmann::json> ReadContentFile(const std::filesystem::path& file, std::uintmax_t cap,
                                              std::string_view what, std::vector<ContentError>& errors);

// Reads the members of one JSON object into a record's fields. A field left unread
// because of an error keeps the record's default; the caller refuses the record
// when any error was added.
class ContentReader {
 public:
  enum class Need { Required, Optional };

  // `path` is the object's own path in the file ("" for the top level).
  ContentReader(const nlohmann::json& object, std::string file, std::string path, std::vector<ContentError>& errors);

  void Int(std::string_view name, int& out, Need need, int min = INT_MIN, int max = INT_MAX);
  void Float(std::string_view name, float& out, Need need);
  void Bool(std::string_view name, bool& out, Need need);
  void Vector(std::string_view name, engine::Vec2& out, Need need);  // [x, y]
  void Vector(std::string_view name, engine::Vec3& out, Need need);  // [x, y, z]
  void Rotation(std::string_view name, engine::Quat& out, Need need);  // [x, y, z, w]

  // Reports every member that no read above asked for: a misspelt field name would
  // otherwise be ignored without a word and its default used.
  void RejectUnknownMembers();

 private:
  // The member, or null (reporting it when required and missing); remembers the name.
  const nlohmann::json* Member(std::string_view name, Need need);
  bool ReadNumbers(std::string_view name, float* out, int count, Need need, std::string_view shape);
  void Fail(std::string_view name, std::string expected, const nlohmann::json* found);
  std::string PathOf(std::string_view name) const;

  const nlohmann::json& object_;
  std::string file_;
  std::string path_;
  std::vector<ContentError>& errors_;
  std::vector<std::string> known_;
  bool isObject_;
};

}  // namespace town
