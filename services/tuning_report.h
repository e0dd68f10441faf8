#pragma once
// The tuning values as a reviewer reads them (townlink-sim --print-tuning): one
// line per value, tab-separated: field, key, type, value, source. The key is "-"
// for a value that is never looked up; the source is "default", "tuning file" or
// "preference". Tabs, newlines and backslashes inside texts are written as \t, \n
// and \\ so that every value stays on its line.
#include <iosfwd>

namespace town {

class RemoteConfigManager;

void PrintTuning(const RemoteConfigManager& config, std::ostream& out);

}  // namespace town
