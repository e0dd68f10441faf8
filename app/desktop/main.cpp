// townlink: the game in a window.
#include <iostream>

#include "app/common/flag_parser.h"
#include "app/desktop/desktop_app.h"
#include "app/desktop/desktop_options.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  town::DesktopOptions options;
  town::FlagParser flags("townlink");
  town::AddDesktopFlags(flags, options);
  const town::FlagParser::Verdict verdict = flags.Decide(argc, argv);
  if (!verdict.run) {
    (verdict.exitCode == 0 ? std::cout : std::cerr) << verdict.text;
    return verdict.exitCode;
  }
  // Checked like any wrong flag: the reason, the usage, exit 2.
  if (std::string error; !town::ResolveDesktopOptions(options, error)) {
    std::cerr << "townlink: " << error << "\n" << flags.Usage();
    return town::FlagParser::kBadUsage;
  }
  engine::Log log;
  log.SetSink(engine::Log::StderrSink());
  return town::RunDesktop(options, log);
}
