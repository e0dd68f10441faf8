#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(Log, KeepsLinesInOrderAndForwardsEachWithItsLevelToTheSink) {
  Log log;
  std::vector<std::pair<LogLevel, std::string>> seen;
  log.SetSink([&](LogLevel level, std::string_view line) { seen.emplace_back(level, std::string(line)); });
  log.Info("one");
  log.Warning("two");
  log.Error("three");
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(seen, (std::vector<std::pair<LogLevel, std::string>>{
                      {LogLevel::Info, "one"}, {LogLevel::Warning, "two"}, {LogLevel::Error, "three"}}));
}

TEST(Log, KeepsOnlyTheLastLinesOldestFirst) {
  Log log;
  const size_t written = Log::kKept + 5;
  for (size_t i = 0; i < written; ++i) log.Info("line " + std::to_string(i));
  ASSERT_EQ(log.Lines().size(), Log::kKept);
  EXPECT_EQ(log.Lines().front(), "line 5");
  EXPECT_EQ(log.Lines().back(), "line " + std::to_string(written - 1));
  EXPECT_FALSE(log.Contains("line 0"));  // dropped, and no later line contains it
}

TEST(Log, ContainsSearchesInsideTheKeptLinesUntilTheyAreCleared) {
  Log log;
  log.Warning("Sound: Horn not found!");
  EXPECT_TRUE(log.Contains("Horn not found"));
  EXPECT_FALSE(log.Contains("Siren"));
  log.ClearLines();
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("Horn"));
}

TEST(Log, StderrSinkPrintsOneLabelledLinePerWrite) {
  const struct {
    LogLevel level;
    const char* expected;
  } cases[] = {
      {LogLevel::Info, "[info] town ready\n"},
      {LogLevel::Warning, "[warning] town ready\n"},
      {LogLevel::Error, "[error] town ready\n"},
  };
  for (const auto& c : cases) {
    Log log;
    log.SetSink(Log::StderrSink());
    testing::internal::CaptureStderr();
    log.Write(c.level, "town ready");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.expected);
  }
}

}  // namespace
}  // namespace engine
