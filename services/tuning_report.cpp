#include "services/tuning_report.h"

#include <ostream>
#include <string>

#include "services/remote_config_manager.h"

namespace town {
namespace {

std::string Escaped(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void PrintTuning(const RemoteConfigManager& config, std::ostream& out) {
  for (const TuningField& field : RemoteConfigManager::Fields()) {
    out << field.field << '\t' << (field.key.empty() ? std::string_view("-") : field.key) << '\t'
        << TypeName(field.type) << '\t' << Escaped(FormatValue(config.ValueOf(field))) << '\t'
        << SourceName(config.SourceOf(field)) << '\n';
  }
}

}  // namespace town
