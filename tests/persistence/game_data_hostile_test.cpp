// Damaged and hostile game-data files: each is refused with a message that says what
// is wrong and where, without a crash and without allocating more than a small
// multiple of the file's size, and a game that finds one starts from a fresh record
// with the file kept aside.
#include <gtest/gtest.h>

#include <limits>

#include "allocation_counter.h"
#include "engine/log.h"
#include "golden_files.h"
#include "persistence/game_data_reader.h"
#include "persistence/game_data_writer.h"
#include "persistence/save_load_controller.h"
#include "support/temp_folder.h"

namespace town::test {
namespace {

// The `occurrence`-th copy of `from` in `bytes`, replaced by `to`.
std::string Replace(std::string bytes, const Bytes& from, const Bytes& to, int occurrence = 1) {
  std::size_t at = std::string::npos;
  for (int i = 0; i < occurrence; ++i) at = bytes.find(from.str(), at == std::string::npos ? 0 : at + 1);
  if (at == std::string::npos) {
    ADD_FAILURE() << "pattern not found in the file";
    return bytes;
  }
  return bytes.replace(at, from.str().size(), to.str());
}

std::string Fresh() { return FreshFileBytes(); }
std::string TwoLevels() { return TwoLevelFileBytes(); }
constexpr std::int32_t kHuge = std::numeric_limits<std::int32_t>::max();

Bytes Vector3Class(std::int32_t id) {
  return GameClass(id, "Vector3DataType", {Prim("X", kSingle), Prim("Y", kSingle), Prim("Z", kSingle)});
}
Bytes SettingsTypes(std::uint8_t min, std::uint8_t max) {
  return Bytes().U8(0).U8(0).U8(0).U8(0).U8(kBoolean).U8(kBoolean).U8(min).U8(max);
}

struct HostileCase {
  const char* name;
  std::string bytes;
  const char* error;  // a fragment of the expected message
};

std::vector<HostileCase> HostileCases() {
  const std::string nan = Bytes().F32(std::numeric_limits<float>::quiet_NaN()).str();
  return {
      {"empty", "", "the file is empty"},
      {"not_a_header", Replace(Fresh(), Header(), Bytes().U8(kBinaryArray).I32(1).I32(-1).I32(1).I32(0)),
       "not a SerializedStreamHeader"},
      {"header_root_id", Replace(Fresh(), Header(), Bytes().U8(kHeader).I32(2).I32(-1).I32(1).I32(0)),
       "header names root id 2"},
      {"header_version", Replace(Fresh(), Header(), Bytes().U8(kHeader).I32(1).I32(-1).I32(2).I32(0)),
       "format version 2.0"},
      {"foreign_library", Replace(Fresh(), Bytes().Str(kGameLibrary), Bytes().Str("Other, Version=1.0.0.0")),
       "is not the game's library"},
      {"root_not_game_data", Replace(Fresh(), Bytes().Str("GameData"), Bytes().Str("GameDatum")),
       "the root object is 'GameDatum', not a GameData"},
      {"unknown_class", Replace(Fresh(), Bytes().Str("SettingsData"), Bytes().Str("SettingsDatum"), 2),
       "class 'SettingsDatum' where 'SettingsData' was expected"},
      {"member_type_names_unknown_class", Replace(Fresh(), Bytes().Str("SettingsData"), Bytes().Str("SettingsDatum")),
       "member 'Settings' of 'GameData' has type 'SettingsDatum', expected 'SettingsData'"},
      {"wrong_member_name", Replace(Fresh(), Bytes().Str("CameraMoveMin"), Bytes().Str("CameraMoveMix")),
       "member 'CameraMoveMix' of 'SettingsData' where 'CameraMoveMin' was expected"},
      {"members_reordered",
       Replace(Fresh(), Bytes().Str("Sounds").Str("Vibration"), Bytes().Str("Vibration").Str("Sounds")),
       "member 'Vibration' of 'SettingsData' where 'Sounds' was expected"},
      {"wrong_member_type", Replace(Fresh(), SettingsTypes(kSingle, kSingle), SettingsTypes(kInt32, kSingle)),
       "member 'CameraMoveMin' of 'SettingsData' is Int32, expected Single"},
      {"extra_member", Replace(Fresh(), Bytes().Str("PlayerData").I32(1), Bytes().Str("PlayerData").I32(2)),
       "class 'PlayerData' declares 2 members"},
      {"wrong_library_id",
       Replace(Fresh(), Bytes().Str("SavedLevelData").I32(2).I32(2), Bytes().Str("SavedLevelData").I32(2).I32(5)),
       "library id 5, expected the game's library 2"},
      {"unknown_record_type", Replace(Fresh(), Ref(3), Bytes().U8(42).I32(3)), "unknown record type 42"},
      {"null_member", Replace(Fresh(), Ref(3), Bytes().U8(kNull)), "member 'Settings' is null"},
      {"trailing_bytes", Fresh() + std::string(3, '\0'), "3 trailing bytes after MessageEnd"},
      {"dangling_reference", Replace(TwoLevels(), SystemClass(7, kComparer, {}), Bytes()),
       "where id 7 (the Levels map's comparer, referred to at offset"},
      {"dangling_reference_at_end", Replace(TwoLevels(), BoolArray(75, {}).Add(End()), End()) + std::string(10, '\0'),
       "id 75 (Boolean[]) referred to at offset"},
      {"repeated_inline_id", Replace(TwoLevels(), ObjString(13, "Level5"), ObjString(10, "Level5")),
       "id 10 is not new"},
      {"shared_object", Replace(Fresh(), Ref(3).Add(Ref(4)), Ref(3).Add(Ref(3))),
       "member 'Player' refers back to id 3"},
      {"cycle_to_root", Replace(Fresh(), Ref(6), Ref(1)), "member 'Levels' refers back to id 1"},
      {"string_reference_to_non_text", Replace(TwoLevels(), Ref(19), Ref(15)),
       "refers to id 15, which is not a text that came before"},
      {"point_type_out_of_range",
       Replace(TwoLevels(), EnumValue(61, "GridBase+PointType", 0), EnumValue(61, "GridBase+PointType", 13)),
       "'GridBase+PointType' value 13 is out of range (0 to 12)"},
      {"occupant_out_of_range",
       Replace(TwoLevels(), EnumValue(59, "GridBase+GridOccuiedTypes", 1),
               EnumValue(59, "GridBase+GridOccuiedTypes", 8)),
       "'GridBase+GridOccuiedTypes' value 8 is out of range (0 to 7)"},
      {"road_type_out_of_range", Replace(TwoLevels(), LaterEnumValue(68, 60, 3), LaterEnumValue(68, 60, 4)),
       "'GridBase+RoadTypeEnum' value 4 is out of range (0 to 3)"},
      {"store_type_out_of_range",
       Replace(TwoLevels(), EnumValue(54, "Store+StoreTypes", 1), EnumValue(54, "Store+StoreTypes", 255)),
       "'Store+StoreTypes' value 255 is out of range (0 to 2)"},
      {"nan_setting", Replace(TwoLevels(), Bytes().F32(120.5f), Bytes().U8(nan[0]).U8(nan[1]).U8(nan[2]).U8(nan[3])),
       "member 'CameraMoveMin' is not a finite number"},
      {"infinite_position", Replace(TwoLevels(), Bytes().F32(300), Bytes().F32(std::numeric_limits<float>::infinity())),
       "member 'X' is not a finite number"},
      {"bool_not_0_or_1", Replace(TwoLevels(), Bytes().U8(0).U8(1).F32(120.5f), Bytes().U8(2).U8(1).F32(120.5f)),
       "member 'Sounds' holds 2, not a bool"},
      {"list_size_beyond_array", Replace(TwoLevels(), Ref(24).I32(1), Ref(24).I32(2)),
       "list _size 2 is beyond its array of 1 items"},
      {"array_longer_than_list", Replace(TwoLevels(), Ref(24).I32(1), Ref(24).I32(0)),
       "array of 1 items holds more than its list's _size 0"},
      {"negative_list_size", Replace(TwoLevels(), Ref(24).I32(1), Ref(24).I32(-1)), "list _size -1 is negative"},
      {"map_key_not_a_level", Replace(TwoLevels(), ObjString(10, "Level2"), ObjString(10, "Levelx")),
       "map key 'Levelx' is not \"Level\" followed by digits"},
      {"map_key_bare_prefix", Replace(TwoLevels(), ObjString(10, "Level2"), ObjString(10, "Level")),
       "map key 'Level' is not"},
      {"map_key_lower_case", Replace(TwoLevels(), ObjString(10, "Level2"), ObjString(10, "level2")),
       "map key 'level2' is not"},
      {"map_key_repeated", Replace(TwoLevels(), ObjString(13, "Level5"), ObjString(13, "Level2")),
       "map key 'Level2' appears twice"},
      {"hash_size_below_pairs", Replace(TwoLevels(), Bytes().I32(2).Add(Ref(8)), Bytes().I32(1).Add(Ref(8))),
       "HashSize 1 is smaller than its 2 pairs"},
      {"huge_class_array",
       Replace(Replace(TwoLevels(), ClassArray(27, 1, "SavedGrid"), ClassArray(27, kHuge, "SavedGrid")), Ref(27).I32(1),
               Ref(27).I32(kHuge)),
       "array of 2147483647 items cannot fit"},
      {"huge_bool_array",
       Replace(Replace(TwoLevels(), BoolArray(72, {true, false}),
                       Bytes().U8(kPrimitiveArray).I32(72).I32(kHuge).U8(kBoolean).U8(1).U8(0)),
               Ref(72).I32(2), Ref(72).I32(kHuge)),
       "array of 2147483647 items cannot fit"},
      {"huge_string",
       Replace(TwoLevels(), Bytes().Str("MainStreet"), Bytes().U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(7)),
       "it ends inside a string"},
      {"length_prefix_above_31_bits",
       Replace(TwoLevels(), Bytes().Str("MainStreet"), Bytes().U8(0x80).U8(0x80).U8(0x80).U8(0x80).U8(0x08)),
       "string length prefix exceeds 2^31 - 1"},
      {"array_not_single",
       Replace(TwoLevels(), ClassArray(27, 1, "SavedGrid"),
               Bytes().U8(kBinaryArray).I32(27).U8(2).I32(1).I32(1).U8(kClassMember).Str("SavedGrid").I32(2)),
       "array is not single-dimensional"},
      {"array_of_other_class", Replace(TwoLevels(), ClassArray(27, 1, "SavedGrid"), ClassArray(27, 1, "SavedStore")),
       "array items are 'SavedStore', expected 'SavedGrid'"},
      {"second_full_class_record", Replace(TwoLevels(), WithId(38, 37), Vector3Class(38)),
       "a second full record for class 'Vector3DataType'"},
      {"class_with_id_names_other_class", Replace(TwoLevels(), WithId(38, 37), WithId(38, 32)),
       "ClassWithId names class 'SavedHouse' where 'Vector3DataType' was expected"},
      {"class_with_id_unknown_metadata", Replace(TwoLevels(), WithId(38, 37), WithId(38, 999)),
       "refers to metadata id 999, but no earlier record defines 'Vector3DataType'"},
      {"record_out_of_order", Replace(TwoLevels(), WithId(38, 37), WithId(39, 37)),
       "record id 39 where id 38 (Vector3DataType"},
      {"truncated_mid_record", TwoLevels().substr(0, 3000), "the file is truncated"},
  };
}

class GameDataHostileTest : public ::testing::TestWithParam<HostileCase> {};

TEST_P(GameDataHostileTest, IsRefusedWithAMessageAndBoundedMemory) {
  const HostileCase& c = GetParam();
  std::string error;
  std::optional<GameData> read;
  std::size_t allocated = 0;
  {
    AllocationCounter counter;
    read = ReadGameData(c.bytes, &error);
    allocated = counter.Bytes();
  }
  EXPECT_FALSE(read);
  EXPECT_NE(error.find(c.error), std::string::npos) << "message: " << error;
  EXPECT_EQ(error.rfind("offset ", 0), 0u) << "the message names no offset: " << error;
  EXPECT_LT(allocated, 64 * 1024 + 16 * c.bytes.size());
}

TEST_P(GameDataHostileTest, LeadsToTheFreshRecordFallback) {
  engine::TempFolder folder;
  engine::WriteRaw(folder.Path() / "GameData.tovrin", GetParam().bytes);
  engine::Log log;
  SaveLoadController controller(folder.Path(), log);
  const std::shared_ptr<GameData> data = controller.LoadGameData();
  ASSERT_TRUE(data);
  EXPECT_EQ(*data, GameData{});
  EXPECT_TRUE(log.Contains(GetParam().error));
  EXPECT_EQ(engine::ReadRaw(folder.Path() / "GameData.tovrin.bad"), GetParam().bytes);
  EXPECT_EQ(engine::ReadRaw(folder.Path() / "GameData.tovrin"), FreshFileBytes());
}

INSTANTIATE_TEST_SUITE_P(Files, GameDataHostileTest, ::testing::ValuesIn(HostileCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameDataHostile, EveryTruncationIsRefused) {
  for (const std::string& file : {Fresh(), TwoLevels()})
    for (std::size_t length = 0; length < file.size(); ++length)
      ASSERT_FALSE(ReadGameData(file.substr(0, length))) << "a prefix of " << length << " bytes was accepted";
}

// A cheap sweep over single-byte damage: whatever the reader accepts must be a record
// the writer can write and the reader read back to the same record.
TEST(GameDataHostile, FlippedBytesAreRefusedOrReadConsistently) {
  const std::string file = TwoLevels();
  for (std::size_t at = 0; at < file.size(); ++at) {
    std::string damaged = file;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
    const std::optional<GameData> read = ReadGameData(damaged);
    if (!read) continue;
    const std::optional<GameData> again = ReadGameData(WriteGameData(*read));
    ASSERT_TRUE(again) << "byte " << at;
    EXPECT_TRUE(*again == *read) << "byte " << at;
  }
}

}  // namespace
}  // namespace town::test
