// The game-data file is pinned byte for byte: the writer must produce the files
// spelled out in golden_files.h, the reader must read them back to the same records,
// and the copies under golden/ (the fuzzer's seeds) must be those same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "byte_diff.h"
#include "golden_files.h"
#include "persistence/game_data_reader.h"
#include "persistence/game_data_writer.h"

namespace town::test {
namespace {

struct GoldenCase {
  const char* name;
  GameData (*record)();
  std::string (*bytes)();
};

const GoldenCase kGoldenCases[] = {
    {"fresh", FreshRecord, FreshFileBytes},
    {"two_levels", TwoLevelRecord, TwoLevelFileBytes},
};

class GameDataGoldenTest : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(GameDataGoldenTest, WriterProducesThePinnedBytes) {
  std::string error;
  const std::string written = WriteGameData(GetParam().record(), &error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(FirstDifference(written, GetParam().bytes()), "");
}

TEST_P(GameDataGoldenTest, ReaderReadsThePinnedBytesBack) {
  std::string error;
  const std::optional<GameData> read = ReadGameData(GetParam().bytes(), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(*read, GetParam().record());
}

TEST_P(GameDataGoldenTest, SeedFileHoldsThePinnedBytes) {
  const std::filesystem::path file = GoldenFolder() / (std::string(GetParam().name) + ".tovrin");
  // TOWNLINK_WRITE_GOLDEN=1 rewrites the seeds from the hand-built bytes after a
  // deliberate change of the format.
  if (const char* write = std::getenv("TOWNLINK_WRITE_GOLDEN"); write && std::string(write) == "1") {
    std::ofstream(file, std::ios::binary) << GetParam().bytes();
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << file;
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_EQ(FirstDifference(content.str(), GetParam().bytes()), "");
}

INSTANTIATE_TEST_SUITE_P(Files, GameDataGoldenTest, ::testing::ValuesIn(kGoldenCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace town::test
