// Any record the game can hold survives the file: written, read back, equal, and
// written again to the very same bytes.
#include <gtest/gtest.h>

#include "byte_diff.h"
#include "persistence/game_data_reader.h"
#include "persistence/game_data_writer.h"
#include "random_game_data.h"

namespace town::test {
namespace {

void ExpectRoundTrip(const GameData& record) {
  std::string error;
  const std::string bytes = WriteGameData(record, &error);
  ASSERT_FALSE(bytes.empty()) << error;
  const std::optional<GameData> read = ReadGameData(bytes, &error);
  ASSERT_TRUE(read) << error;
  EXPECT_TRUE(*read == record);
  EXPECT_EQ(FirstDifference(WriteGameData(*read), bytes), "");
}

TEST(GameDataRoundTrip, SeededRandomRecordsComeBackEqual) {
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ExpectRoundTrip(RandomGameData(seed).Make(6, 12));
  }
}

TEST(GameDataRoundTrip, FiftyLevelsOfFiftyByFiftyBoards) { ExpectRoundTrip(RandomGameData(2024).MakeFull(50, 50)); }

}  // namespace
}  // namespace town::test
