// townlink-sim: the game without a window, for tests, benchmarks and scripts.
#include <iostream>
#include <optional>
#include <string>

#include "app/common/flag_parser.h"
#include "app/play/input_script.h"
#include "app/headless/sim_options.h"
#include "app/headless/sim_run.h"
#include "engine/log.h"

int main(int argc, char** argv) {
  town::SimOptions options;
  town::FlagParser flags("townlink-sim");
  town::AddSimFlags(flags, options);
  const town::FlagParser::Verdict verdict = flags.Decide(argc, argv);
  if (!verdict.run) {
    (verdict.exitCode == 0 ? std::cout : std::cerr) << verdict.text;
    return verdict.exitCode;
  }
  town::SettleSimOptions(flags, options);
  town::InputScript script;
  if (!options.script.empty()) {
    std::string error;
    std::optional<town::InputScript> read = town::ReadInputScript(options.script, error);
    if (!read) {
      std::cerr << "townlink-sim: --script: " << error << "\n";
      return town::FlagParser::kBadUsage;
    }
    script = std::move(*read);
  }

  // Standard output carries only the summary, so scripts can read it; the log goes
  // to standard error.
  engine::Log log;
  log.SetSink(engine::Log::StderrSink());
  if (options.printTuning) {
    town::PrintTuningAfterStartup(options, log, std::cout);
    return 0;
  }
  const town::SimSummary summary = town::RunSim(options, script, log, std::cout);
  if (options.json) {
    // A data folder path need not be UTF-8; replace what is not rather than fail.
    std::cout << town::SummaryJson(summary).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  } else {
    std::cout << town::SummaryText(summary) << "\n";
  }
  // No level could start: the reason is in the log; scripts must not take it for a run.
  return summary.levelIndex < 0 ? 1 : 0;
}
