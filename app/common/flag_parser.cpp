#include "app/common/flag_parser.h"

#include <algorithm>

namespace town {

void FlagParser::AddSwitch(std::string name, bool* target, std::string help) {
  Add({std::move(name), {}, std::move(help), [target](std::string_view, std::string&) {
         *target = true;
         return true;
       }});
}

void FlagParser::AddText(std::string name, std::string* target, std::string valueName, std::string help) {
  Add({std::move(name), std::move(valueName), std::move(help), [target](std::string_view value, std::string&) {
         *target = std::string(value);
         return true;
       }});
}

void FlagParser::AddValue(std::string name, std::string valueName, std::string help, ValueReader store) {
  Add({std::move(name), std::move(valueName), std::move(help), std::move(store)});
}

void FlagParser::Add(Flag flag) { flags_.push_back(std::move(flag)); }

bool FlagParser::Seen(std::string_view name) const {
  for (const Flag& flag : flags_)
    if (flag.name == name) return flag.seen;
  return false;
}

FlagParser::Flag* FlagParser::Find(std::string_view name) {
  for (Flag& flag : flags_)
    if (flag.name == name) return &flag;
  return nullptr;
}

bool FlagParser::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

FlagParser::Result FlagParser::Parse(int argc, const char* const* argv) {
  error_.clear();
  for (Flag& flag : flags_) flag.seen = false;
  // Asking for help wins over everything else on the line.
  for (int index = 1; index < argc; ++index) {
    const std::string_view arg = argv[index];
    if (arg == "--help" || arg == "-h") return Result::Help;
  }
  for (int index = 1; index < argc; ++index) {
    if (!ParseOne(argc, argv, index)) return Result::Error;
  }
  return Result::Run;
}

bool FlagParser::ParseOne(int argc, const char* const* argv, int& index) {
  const std::string_view arg = argv[index];
  if (!arg.starts_with("--")) return Fail("unexpected argument '" + std::string(arg) + "'");
  const size_t equals = arg.find('=');
  const std::string name(arg.substr(0, equals));
  Flag* flag = Find(name);
  if (!flag) return Fail("unknown flag '" + name + "'");
  if (flag->seen) return Fail(name + " is given twice");
  flag->seen = true;

  const bool takesValue = !flag->valueName.empty();
  std::string_view value;
  if (!takesValue) {
    if (equals != std::string_view::npos) return Fail(name + " takes no value");
  } else if (equals != std::string_view::npos) {
    value = arg.substr(equals + 1);
  } else if (index + 1 < argc && !std::string_view(argv[index + 1]).starts_with("--")) {
    // The next argument is the value unless it is itself a flag: "--data-dir --json"
    // is a forgotten value, not a folder named "--json".
    value = argv[++index];
  }
  if (takesValue && value.empty()) return Fail(name + " needs a value (" + flag->valueName + ")");
  std::string reason;
  if (!flag->store(value, reason)) return Fail(name + ": " + reason);
  return true;
}

FlagParser::Verdict FlagParser::Decide(int argc, const char* const* argv) {
  switch (Parse(argc, argv)) {
    case Result::Run: return {true, 0, {}};
    case Result::Help: return {false, 0, Usage()};
    case Result::Error: break;
  }
  return {false, kBadUsage, program_ + ": " + error_ + "\n" + Usage()};
}

std::string FlagParser::Usage() const {
  std::string synopsis = "usage: " + program_;
  size_t width = 0;
  for (const Flag& flag : flags_) {
    const std::string shown = flag.valueName.empty() ? flag.name : flag.name + " " + flag.valueName;
    synopsis += " [" + shown + "]";
    width = std::max(width, shown.size());
  }
  std::string text = synopsis + "\n";
  for (const Flag& flag : flags_) {
    std::string shown = flag.valueName.empty() ? flag.name : flag.name + " " + flag.valueName;
    shown.resize(width, ' ');
    text += "  " + shown + "  " + flag.help + "\n";
  }
  return text;
}

}  // namespace town
