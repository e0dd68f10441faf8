#include "app/common/flag_parser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "app/headless/sim_options.h"

namespace town {
namespace {

// The runner's real flags are the fixture: a number, a 64-bit number, a text and
// a switch.
struct Parsed {
  SimOptions options;
  FlagParser::Result result;
  std::string error;
};

Parsed ParseSim(std::vector<const char*> args) {
  Parsed parsed;
  FlagParser parser("townlink-sim");
  AddSimFlags(parser, parsed.options);
  args.insert(args.begin(), "townlink-sim");
  parsed.result = parser.Parse(static_cast<int>(args.size()), args.data());
  parsed.error = parser.Error();
  return parsed;
}

TEST(FlagParser, NothingGivenKeepsTheDefaults) {
  const Parsed parsed = ParseSim({});
  ASSERT_EQ(parsed.result, FlagParser::Result::Run);
  EXPECT_EQ(parsed.options.frames, 600);
  EXPECT_EQ(parsed.options.seed, 1u);
  EXPECT_EQ(parsed.options.level, 0);  // the saved level
  EXPECT_EQ(parsed.options.game.dataDir, "");
  EXPECT_FALSE(parsed.options.json);
}

TEST(FlagParser, ReadsSeparateAndJoinedValuesAndSwitches) {
  const Parsed parsed = ParseSim(
      {"--frames", "120", "--seed=18446744073709551615", "--level", "8", "--data-dir", "/tmp/town data", "--json"});
  ASSERT_EQ(parsed.result, FlagParser::Result::Run) << parsed.error;
  EXPECT_EQ(parsed.options.frames, 120);
  EXPECT_EQ(parsed.options.seed, 18446744073709551615u);
  EXPECT_EQ(parsed.options.level, 8);
  EXPECT_EQ(parsed.options.game.dataDir, "/tmp/town data");
  EXPECT_TRUE(parsed.options.json);
}

TEST(FlagParser, HelpWinsOverEverythingElse) {
  EXPECT_EQ(ParseSim({"--frames", "oops", "-h"}).result, FlagParser::Result::Help);
  EXPECT_EQ(ParseSim({"--help"}).result, FlagParser::Result::Help);
}

struct BadLine {
  std::vector<const char*> args;
  std::string error;
};

void PrintTo(const BadLine& line, std::ostream* out) {
  for (const char* arg : line.args) *out << arg << ' ';
}

class FlagParserRefuses : public ::testing::TestWithParam<BadLine> {};

TEST_P(FlagParserRefuses, WithAReasonThatNamesTheFlag) {
  const Parsed parsed = ParseSim(GetParam().args);
  EXPECT_EQ(parsed.result, FlagParser::Result::Error);
  EXPECT_EQ(parsed.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    BadLines, FlagParserRefuses,
    ::testing::Values(BadLine{{"--levels", "3"}, "unknown flag '--levels'"},
                      BadLine{{"--level", "0"}, "--level: '0' is not a whole number from 1 to 1000000"},
                      BadLine{{"--frames"}, "--frames needs a value (F)"},
                      BadLine{{"--data-dir", "--json"}, "--data-dir needs a value (DIR)"},
                      BadLine{{"--data-dir="}, "--data-dir needs a value (DIR)"},
                      BadLine{{"--frames", "12.5"}, "--frames: '12.5' is not a whole number from 1 to 1000000000"},
                      BadLine{{"--frames", "0"}, "--frames: '0' is not a whole number from 1 to 1000000000"},
                      BadLine{{"--frames", "99999999999999999999"},
                              "--frames: '99999999999999999999' is not a whole number from 1 to 1000000000"},
                      BadLine{{"--seed", "-1"}, "--seed: '-1' is not a whole number from 0 to 18446744073709551615"},
                      BadLine{{"--json=yes"}, "--json takes no value"},
                      BadLine{{"--json", "--json"}, "--json is given twice"},
                      BadLine{{"-frames", "3"}, "unexpected argument '-frames'"}));

TEST(FlagParser, VerdictSendsHelpToStdoutAndErrorsWithUsageAndExitTwo) {
  SimOptions options;
  FlagParser parser("townlink-sim");
  AddSimFlags(parser, options);
  const char* help[] = {"townlink-sim", "--help"};
  const FlagParser::Verdict asked = parser.Decide(2, help);
  EXPECT_FALSE(asked.run);
  EXPECT_EQ(asked.exitCode, 0);
  EXPECT_EQ(asked.text.rfind("usage: townlink-sim [--frames F] [--until complete|fail|day:D] [--script FILE] [--autoplay] [--seed S] "
                                  "[--level N] [--data-dir DIR] [--tuning FILE] [--json] [--print-tuning]\n", 0), 0u)
      << asked.text;

  const char* wrong[] = {"townlink-sim", "--bogus"};
  const FlagParser::Verdict refused = parser.Decide(2, wrong);
  EXPECT_FALSE(refused.run);
  EXPECT_EQ(refused.exitCode, FlagParser::kBadUsage);
  EXPECT_EQ(refused.text, "townlink-sim: unknown flag '--bogus'\n" + parser.Usage());

  const char* fine[] = {"townlink-sim", "--frames", "3"};
  EXPECT_TRUE(parser.Decide(3, fine).run);
  EXPECT_EQ(options.frames, 3);
}

}  // namespace
}  // namespace town
