#pragma once
// Command-line flags of the game's programs: "--name value", "--name=value" and
// plain switches. Each flag writes into a variable the program owns, so a program's
// options are an ordinary struct with its defaults. A wrong flag or value gives one
// line that says what is wrong, never an exception.
#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace town {

class FlagParser {
 public:
  enum class Result { Run, Help, Error };

  explicit FlagParser(std::string program) : program_(std::move(program)) {}

  void AddSwitch(std::string name, bool* target, std::string help);
  void AddText(std::string name, std::string* target, std::string valueName, std::string help);
  // A value read by `store`, which says why a value is not acceptable.
  using ValueReader = std::function<bool(std::string_view value, std::string& reason)>;
  void AddValue(std::string name, std::string valueName, std::string help, ValueReader store);
  // A whole number in [min, max].
  template <class Int>
  void AddInt(std::string name, Int* target, Int min, Int max, std::string valueName, std::string help);

  // Reads argv[1..argc); "--help" and "-h" ask for the usage. Targets of flags that
  // were read keep their new values even when a later argument is wrong.
  Result Parse(int argc, const char* const* argv);
  const std::string& Error() const { return error_; }  // after Result::Error
  // Whether the last Parse read the flag.
  bool Seen(std::string_view name) const;
  // One line of synopsis, then a line per flag.
  std::string Usage() const;

  // What a program's main does with its command line: run, or print `text` and
  // exit with `exitCode`: 0 after the usage was asked for (print it on stdout),
  // kBadUsage after a wrong flag (stderr: the reason, then the usage).
  static constexpr int kBadUsage = 2;
  struct Verdict {
    bool run = false;
    int exitCode = 0;
    std::string text;
  };
  Verdict Decide(int argc, const char* const* argv);

 private:
  struct Flag {
    std::string name;
    std::string valueName;  // empty for a switch
    std::string help;
    // Stores the value; false with a reason when it is not acceptable.
    ValueReader store;
    bool seen = false;
  };
  void Add(Flag flag);
  Flag* Find(std::string_view name);
  // Reads the flag at argv[index] and its value, moving index past what it used.
  bool ParseOne(int argc, const char* const* argv, int& index);
  bool Fail(std::string message);

  std::string program_;
  std::vector<Flag> flags_;
  std::string error_;
};

template <class Int>
void FlagParser::AddInt(std::string name, Int* target, Int min, Int max, std::string valueName, std::string help) {
  auto store = [target, min, max](std::string_view value, std::string& reason) {
    Int parsed{};
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
    if (error != std::errc{} || end != value.data() + value.size() || parsed < min || parsed > max) {
      reason = "'" + std::string(value) + "' is not a whole number from " + std::to_string(min) + " to " +
               std::to_string(max);
      return false;
    }
    *target = parsed;
    return true;
  };
  Add({std::move(name), std::move(valueName), std::move(help), std::move(store)});
}

}  // namespace town
