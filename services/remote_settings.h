#pragma once
// The remote-settings source behind the tuning lookups. Ours is local: it answers
// with the lookup's default unless a tuning file overrides the key. A tuning file is
// a JSON object of lookup key to value, given with --tuning FILE or found as
// tuning.json in the data folder; designers tune with it without rebuilding, and
// benchmarks load the game with it. Keys and types are checked against the tuning
// table when the file is read: a member with an unknown key or a value of the wrong
// type is reported on the log by name and ignored.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/tuning_field.h"

namespace engine {
class Log;
}

namespace town {

class RemoteSettings {
 public:
  static constexpr std::string_view kDataFolderFileName = "tuning.json";

  // No overrides: every lookup answers with its default.
  RemoteSettings() = default;

  // `origin` names the text in log lines (a path, or "test").
  static RemoteSettings FromJsonText(std::string_view text, std::string origin, engine::Log* log);
  // A missing, unreadable or malformed file gives no overrides and a log line.
  static RemoteSettings FromFile(const std::filesystem::path& file, engine::Log* log);
  // The --tuning file when `tuningFlag` is not empty, else tuning.json in
  // `dataFolder` when it exists, else no overrides.
  static RemoteSettings ForStartup(const std::filesystem::path& tuningFlag, const std::filesystem::path& dataFolder,
                                   engine::Log* log);

  // The accepted override for a lookup key, of the key's type.
  const TuningValue* Find(std::string_view key) const;
  size_t Count() const { return values_.size(); }
  const std::string& Origin() const { return origin_; }

 private:
  std::string origin_;
  std::vector<std::pair<std::string, TuningValue>> values_;  // file order
};

}  // namespace town
