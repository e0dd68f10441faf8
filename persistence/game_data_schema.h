#pragma once
// The frozen shape of the game-data file: every class that appears in it, with its
// type name, its members in order and their member types. The writer emits these
// layouts and the reader accepts nothing else, so the two cannot drift apart.
// persistence/README.md lists the same strings for people.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "persistence/nrbf_format.h"

namespace town::nrbf {

// Our own classes live in the game's library; system classes (the generic list and
// map, the comparer, the key/value pair) in the implicit system library.
inline constexpr std::int32_t kLibraryId = 2;
inline constexpr std::string_view kLibraryName = "Townlink, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

enum class ClassId : std::uint8_t {
  GameData,
  SettingsData,
  PlayerData,
  SavedLevelData,
  SavedLevel,
  SavedHouse,
  SavedStore,
  SavedGrid,
  Vector2DataType,
  Vector3DataType,
  QuaternionDataType,
  StoreTypes,            // "Store+StoreTypes"
  GridOccuiedTypes,      // "GridBase+GridOccuiedTypes"
  RoadTypeEnum,          // "GridBase+RoadTypeEnum"
  PointType,             // "GridBase+PointType"
  LevelDictionary,       // the Levels map with its pairs
  EmptyLevelDictionary,  // the same class when empty: it has no KeyValuePairs member
  StringComparer,
  LevelPair,
  HouseList,
  StoreList,
  GridList,
  BoolList,
};
inline constexpr std::size_t kClassCount = static_cast<std::size_t>(ClassId::BoolList) + 1;

struct MemberLayout {
  std::string_view name;
  BinaryType type;
  PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray members
  std::string_view typeName = {};                 // SystemClass and Class members
};

struct ClassLayout {
  std::string_view name;
  bool system;  // system library: no library id, a SystemClassWithMembersAndTypes record
  std::span<const MemberLayout> members;
};

const ClassLayout& Layout(ClassId id);

// The bytes of the first-instance record that follow its object id: class name,
// member count and names, member types with their extra information and, for our own
// classes, the library id. Built once from the layout.
std::string_view MetadataTail(ClassId id);

// The fewest bytes one later instance (a ClassWithId record) can take, counting
// references as 5 bytes, strings as at least a 5-byte reference and enums as an
// inline 10-byte record. The reader uses it to refuse counts that cannot fit.
std::uint32_t MinimumInstanceSize(ClassId id);

// The objects that members and array items refer to (everything but the root and
// the values written inline: texts, enum values and key/value pairs).
enum class ObjectKind : std::uint8_t {
  SettingsData,
  PlayerData,
  SavedLevelData,
  LevelDictionary,
  StringComparer,
  LevelPairArray,
  SavedLevel,
  HouseList,
  StoreList,
  GridList,
  BoolList,
  HouseArray,
  StoreArray,
  GridArray,
  BoolArray,
  SavedHouse,
  SavedStore,
  SavedGrid,
  Vector2DataType,
  Vector3DataType,
  QuaternionDataType,
};

// For messages: the class name, or the element type followed by "[]" for an array.
std::string_view KindName(ObjectKind kind);
// The fewest bytes the object's record can take (see MinimumInstanceSize).
std::uint32_t MinimumSize(ObjectKind kind);

// Array element type names: our classes, and the key/value pair of the Levels map.
inline constexpr std::string_view kSavedHouseName = "SavedHouse";
inline constexpr std::string_view kSavedStoreName = "SavedStore";
inline constexpr std::string_view kSavedGridName = "SavedGrid";
std::string_view LevelPairName();

// A level snapshot's key: "Level" followed by the level number in decimal (1 to 10 digits).
bool IsLevelKey(std::string_view key);

}  // namespace town::nrbf
