#include "persistence/game_data_schema.h"

#include <string>

#include "persistence/nrbf_writer.h"

namespace town::nrbf {

namespace {

using B = BinaryType;
using P = PrimitiveType;

// Type names exactly as the file carries them. Generic arguments are assembly-
// qualified: our classes with the game's library, System.String and System.Boolean
// with the system library.
#define TOWNLINK_LIB "Townlink, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
#define SYSTEM_LIB "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089"
constexpr std::string_view kHouseListName = "System.Collections.Generic.List`1[[SavedHouse, " TOWNLINK_LIB "]]";
constexpr std::string_view kStoreListName = "System.Collections.Generic.List`1[[SavedStore, " TOWNLINK_LIB "]]";
constexpr std::string_view kGridListName = "System.Collections.Generic.List`1[[SavedGrid, " TOWNLINK_LIB "]]";
constexpr std::string_view kBoolListName = "System.Collections.Generic.List`1[[System.Boolean, " SYSTEM_LIB "]]";
constexpr std::string_view kDictionaryName =
    "System.Collections.Generic.Dictionary`2[[System.String, " SYSTEM_LIB "],[SavedLevel, " TOWNLINK_LIB "]]";
constexpr std::string_view kComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " SYSTEM_LIB "]]";
constexpr std::string_view kPairName =
    "System.Collections.Generic.KeyValuePair`2[[System.String, " SYSTEM_LIB "],[SavedLevel, " TOWNLINK_LIB "]]";
constexpr std::string_view kPairArrayName =
    "System.Collections.Generic.KeyValuePair`2[[System.String, " SYSTEM_LIB "],[SavedLevel, " TOWNLINK_LIB "]][]";
#undef TOWNLINK_LIB
#undef SYSTEM_LIB

constexpr MemberLayout Bool(std::string_view name) { return {name, B::Primitive, P::Boolean}; }
constexpr MemberLayout Int(std::string_view name) { return {name, B::Primitive, P::Int32}; }
constexpr MemberLayout Float(std::string_view name) { return {name, B::Primitive, P::Single}; }
constexpr MemberLayout Byte(std::string_view name) { return {name, B::Primitive, P::Byte}; }
constexpr MemberLayout Text(std::string_view name) { return {name, B::String}; }
constexpr MemberLayout Object(std::string_view name, std::string_view type) { return {name, B::Class, P::None, type}; }
constexpr MemberLayout System(std::string_view name, std::string_view type) {
  return {name, B::SystemClass, P::None, type};
}

constexpr MemberLayout kGameData[] = {Object("Settings", "SettingsData"), Object("Player", "PlayerData"),
                                      Object("SavedLevelData", "SavedLevelData")};
constexpr MemberLayout kSettingsData[] = {Bool("Sounds"), Bool("Vibration"), Float("CameraMoveMin"),
                                          Float("CameraMoveMax")};
constexpr MemberLayout kPlayerData[] = {Int("Money")};
constexpr MemberLayout kSavedLevelData[] = {System("Levels", kDictionaryName)};
constexpr MemberLayout kSavedLevel[] = {Int("LevelId"),
                                        System("Houses", kHouseListName),
                                        System("Streets", kHouseListName),
                                        System("Stores", kStoreListName),
                                        System("Grids", kGridListName),
                                        Text("CurrentStateName"),
                                        Int("CurrentMoney"),
                                        Int("MinCost"),
                                        Int("MaxCost"),
                                        Int("BarrowCost"),
                                        Int("CurrentDay"),
                                        Int("MaxDay"),
                                        Int("RoadCount"),
                                        Int("RoadBuyCount"),
                                        Int("DeleteCount"),
                                        Int("GroceriesCount"),
                                        Int("ElectronicsCount"),
                                        Int("ClothesCount"),
                                        Int("CurrentHouseCount"),
                                        Float("CurrenFillBarCount")};
constexpr MemberLayout kSavedHouse[] = {Bool("IsUserCreateThis"),
                                        Object("PositionOnGrid", "Vector3DataType"),
                                        Object("HalfWayPositionOnGrid", "Vector3DataType"),
                                        Object("HalfWayOffset", "Vector3DataType"),
                                        Object("Position", "Vector3DataType"),
                                        Object("Rotation", "QuaternionDataType"),
                                        Text("HouseId")};
constexpr MemberLayout kSavedStore[] = {Object("PositionOnGrid", "Vector3DataType"),
                                        Object("HalfWayPositionOnGrid", "Vector3DataType"),
                                        Object("Position", "Vector3DataType"),
                                        Object("Rotation", "QuaternionDataType"),
                                        Object("HalfWayPosition", "Vector3DataType"),
                                        Object("StoreType", "Store+StoreTypes"),
                                        Int("StoreLevel"),
                                        Int("StoreStockLevel"),
                                        Int("StoreSpeedLevel"),
                                        Int("StoreEarningLevel"),
                                        Int("StockCount"),
                                        Text("StoreName")};
constexpr MemberLayout kSavedGrid[] = {Object("GridRowColumn", "Vector2DataType"),
                                       System("SplineIndexes", kBoolListName),
                                       System("CornerSplineIndexes", kBoolListName),
                                       Object("OccupiedType", "GridBase+GridOccuiedTypes"),
                                       Object("RoadType", "GridBase+RoadTypeEnum"),
                                       Object("EnterPoint", "GridBase+PointType"),
                                       Object("ExitPoint", "GridBase+PointType"),
                                       Object("NodeExitPoint", "GridBase+PointType"),
                                       Bool("AvailableForSpawn")};
constexpr MemberLayout kVector2[] = {Float("X"), Float("Y")};
constexpr MemberLayout kVector3[] = {Float("X"), Float("Y"), Float("Z")};
constexpr MemberLayout kQuaternion[] = {Float("X"), Float("Y"), Float("Z"), Float("W")};
// An enum value is a one-member record holding the value as a byte.
constexpr MemberLayout kEnum[] = {Byte("value__")};
constexpr MemberLayout kDictionary[] = {Int("Version"), System("Comparer", kComparerName), Int("HashSize"),
                                        System("KeyValuePairs", kPairArrayName)};
constexpr MemberLayout kEmptyDictionary[] = {Int("Version"), System("Comparer", kComparerName), Int("HashSize")};
constexpr MemberLayout kPair[] = {Text("key"), Object("value", "SavedLevel")};
constexpr MemberLayout kHouseList[] = {Object("_items", "SavedHouse[]"), Int("_size"), Int("_version")};
constexpr MemberLayout kStoreList[] = {Object("_items", "SavedStore[]"), Int("_size"), Int("_version")};
constexpr MemberLayout kGridList[] = {Object("_items", "SavedGrid[]"), Int("_size"), Int("_version")};
constexpr MemberLayout kBoolList[] = {{"_items", B::PrimitiveArray, P::Boolean}, Int("_size"), Int("_version")};

// In ClassId order.
const ClassLayout kLayouts[kClassCount] = {
    {"GameData", false, kGameData},
    {"SettingsData", false, kSettingsData},
    {"PlayerData", false, kPlayerData},
    {"SavedLevelData", false, kSavedLevelData},
    {"SavedLevel", false, kSavedLevel},
    {"SavedHouse", false, kSavedHouse},
    {"SavedStore", false, kSavedStore},
    {"SavedGrid", false, kSavedGrid},
    {"Vector2DataType", false, kVector2},
    {"Vector3DataType", false, kVector3},
    {"QuaternionDataType", false, kQuaternion},
    {"Store+StoreTypes", false, kEnum},
    {"GridBase+GridOccuiedTypes", false, kEnum},
    {"GridBase+RoadTypeEnum", false, kEnum},
    {"GridBase+PointType", false, kEnum},
    {kDictionaryName, true, kDictionary},
    {kDictionaryName, true, kEmptyDictionary},
    {kComparerName, true, {}},
    {kPairName, true, kPair},
    {kHouseListName, true, kHouseList},
    {kStoreListName, true, kStoreList},
    {kGridListName, true, kGridList},
    {kBoolListName, true, kBoolList},
};

bool IsEnumName(std::string_view type) { return type == "Store+StoreTypes" || type.starts_with("GridBase+"); }

std::string BuildTail(const ClassLayout& layout) {
  NrbfWriter out;
  out.String(layout.name);
  out.Int32(static_cast<std::int32_t>(layout.members.size()));
  for (const MemberLayout& m : layout.members) out.String(m.name);
  for (const MemberLayout& m : layout.members) out.Code(m.type);
  for (const MemberLayout& m : layout.members) {
    if (m.type == B::Primitive || m.type == B::PrimitiveArray) out.Code(m.primitive);
    if (m.type == B::SystemClass) out.String(m.typeName);
    if (m.type == B::Class) {
      out.String(m.typeName);
      out.Int32(kLibraryId);
    }
  }
  if (!layout.system) out.Int32(kLibraryId);
  return out.Take();
}

std::uint32_t PrimitiveSize(PrimitiveType type) {
  switch (type) {
    case P::Boolean:
    case P::Byte:
      return 1;
    case P::Int32:
    case P::Single:
      return 4;
    default:
      return 0;  // not used by our layouts
  }
}

std::uint32_t BuildMinimumSize(const ClassLayout& layout) {
  std::uint32_t size = kClassWithIdSize;
  for (const MemberLayout& m : layout.members) {
    if (m.type == B::Primitive)
      size += PrimitiveSize(m.primitive);
    else if (m.type == B::Class && IsEnumName(m.typeName))
      size += kClassWithIdSize + 1;
    else
      size += kMemberReferenceSize;  // references and strings (a string is at least a reference)
  }
  return size;
}

struct Derived {
  std::array<std::string, kClassCount> tails;
  std::array<std::uint32_t, kClassCount> minimumSizes;
  Derived() {
    for (std::size_t i = 0; i < kClassCount; ++i) {
      tails[i] = BuildTail(kLayouts[i]);
      minimumSizes[i] = BuildMinimumSize(kLayouts[i]);
    }
  }
};

const Derived& DerivedData() {
  static const Derived derived;
  return derived;
}

}  // namespace

const ClassLayout& Layout(ClassId id) { return kLayouts[static_cast<std::size_t>(id)]; }

std::string_view MetadataTail(ClassId id) { return DerivedData().tails[static_cast<std::size_t>(id)]; }

std::uint32_t MinimumInstanceSize(ClassId id) { return DerivedData().minimumSizes[static_cast<std::size_t>(id)]; }

std::string_view LevelPairName() { return kPairName; }

std::string_view KindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::SettingsData:
      return "SettingsData";
    case ObjectKind::PlayerData:
      return "PlayerData";
    case ObjectKind::SavedLevelData:
      return "SavedLevelData";
    case ObjectKind::LevelDictionary:
      return "the Levels map";
    case ObjectKind::StringComparer:
      return "the Levels map's comparer";
    case ObjectKind::LevelPairArray:
      return "the Levels map's KeyValuePairs";
    case ObjectKind::SavedLevel:
      return "SavedLevel";
    case ObjectKind::HouseList:
      return "List of SavedHouse";
    case ObjectKind::StoreList:
      return "List of SavedStore";
    case ObjectKind::GridList:
      return "List of SavedGrid";
    case ObjectKind::BoolList:
      return "List of Boolean";
    case ObjectKind::HouseArray:
      return "SavedHouse[]";
    case ObjectKind::StoreArray:
      return "SavedStore[]";
    case ObjectKind::GridArray:
      return "SavedGrid[]";
    case ObjectKind::BoolArray:
      return "Boolean[]";
    case ObjectKind::SavedHouse:
      return "SavedHouse";
    case ObjectKind::SavedStore:
      return "SavedStore";
    case ObjectKind::SavedGrid:
      return "SavedGrid";
    case ObjectKind::Vector2DataType:
      return "Vector2DataType";
    case ObjectKind::Vector3DataType:
      return "Vector3DataType";
    case ObjectKind::QuaternionDataType:
      return "QuaternionDataType";
  }
  return "object";
}

std::uint32_t MinimumSize(ObjectKind kind) {
  // A class-typed array: type byte, id, array kind, rank, length, item type and at
  // least a one-byte name (with the library id for our own classes).
  constexpr std::uint32_t kSystemClassArray = 1 + 4 + 1 + 4 + 4 + 1 + 1;
  constexpr std::uint32_t kClassArray = kSystemClassArray + 4;
  // A primitive array: type byte, id, length, primitive type.
  constexpr std::uint32_t kPrimitiveArray = 1 + 4 + 4 + 1;
  switch (kind) {
    case ObjectKind::SettingsData:
      return MinimumInstanceSize(ClassId::SettingsData);
    case ObjectKind::PlayerData:
      return MinimumInstanceSize(ClassId::PlayerData);
    case ObjectKind::SavedLevelData:
      return MinimumInstanceSize(ClassId::SavedLevelData);
    case ObjectKind::LevelDictionary:
      return MinimumInstanceSize(ClassId::EmptyLevelDictionary);
    case ObjectKind::StringComparer:
      return MinimumInstanceSize(ClassId::StringComparer);
    case ObjectKind::LevelPairArray:
      return kSystemClassArray;
    case ObjectKind::SavedLevel:
      return MinimumInstanceSize(ClassId::SavedLevel);
    case ObjectKind::HouseList:
      return MinimumInstanceSize(ClassId::HouseList);
    case ObjectKind::StoreList:
      return MinimumInstanceSize(ClassId::StoreList);
    case ObjectKind::GridList:
      return MinimumInstanceSize(ClassId::GridList);
    case ObjectKind::BoolList:
      return MinimumInstanceSize(ClassId::BoolList);
    case ObjectKind::HouseArray:
    case ObjectKind::StoreArray:
    case ObjectKind::GridArray:
      return kClassArray;
    case ObjectKind::BoolArray:
      return kPrimitiveArray;
    case ObjectKind::SavedHouse:
      return MinimumInstanceSize(ClassId::SavedHouse);
    case ObjectKind::SavedStore:
      return MinimumInstanceSize(ClassId::SavedStore);
    case ObjectKind::SavedGrid:
      return MinimumInstanceSize(ClassId::SavedGrid);
    case ObjectKind::Vector2DataType:
      return MinimumInstanceSize(ClassId::Vector2DataType);
    case ObjectKind::Vector3DataType:
      return MinimumInstanceSize(ClassId::Vector3DataType);
    case ObjectKind::QuaternionDataType:
      return MinimumInstanceSize(ClassId::QuaternionDataType);
  }
  return kPrimitiveArray;
}

bool IsLevelKey(std::string_view key) {
  constexpr std::string_view kPrefix = "Level";
  if (!key.starts_with(kPrefix)) return false;
  const std::string_view digits = key.substr(kPrefix.size());
  if (digits.empty() || digits.size() > 10) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace town::nrbf
