#pragma once
// Two pinned game-data files, each as a record and as its bytes spelled out piece
// by piece: the first-start record, and a record with two level snapshots that uses
// every class, a repeated text and both list shapes. The same bytes are kept under
// tests/persistence/golden/ as the fuzzer's seed corpus.
#include <filesystem>
#include <string>

#include "nrbf_bytes.h"
#include "persistence/game_data.h"

namespace town::test {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline std::string Qualified(std::string_view type, std::string_view library) {
  return "[" + std::string(type) + ", " + std::string(library) + "]";
}
inline std::string ListOf(std::string_view type, std::string_view library) {
  return "System.Collections.Generic.List`1[" + Qualified(type, library) + "]";
}
inline const std::string kDictionary = "System.Collections.Generic.Dictionary`2[" +
                                       Qualified("System.String", kSystemLibrary) + "," +
                                       Qualified("SavedLevel", kGameLibrary) + "]";
inline const std::string kComparer =
    "System.Collections.Generic.GenericEqualityComparer`1[" + Qualified("System.String", kSystemLibrary) + "]";
inline const std::string kPair = "System.Collections.Generic.KeyValuePair`2[" +
                                 Qualified("System.String", kSystemLibrary) + "," +
                                 Qualified("SavedLevel", kGameLibrary) + "]";

inline std::filesystem::path GoldenFolder() { return std::filesystem::path(__FILE__).parent_path() / "golden"; }

// The head of every file: header, library, the root GameData referring to 3, 4, 5,
// then SettingsData (3) and PlayerData (4) and SavedLevelData (5) referring to 6.
inline Bytes FileStart(const SettingsData& s, std::int32_t money) {
  Bytes b;
  b.Add(Header()).Add(Library());
  b.Add(GameClass(
            1, "GameData",
            {Cls("Settings", "SettingsData"), Cls("Player", "PlayerData"), Cls("SavedLevelData", "SavedLevelData")}))
      .Add(Ref(3))
      .Add(Ref(4))
      .Add(Ref(5));
  b.Add(GameClass(3, "SettingsData",
                  {Prim("Sounds", kBoolean), Prim("Vibration", kBoolean), Prim("CameraMoveMin", kSingle),
                   Prim("CameraMoveMax", kSingle)}))
      .U8(s.Sounds)
      .U8(s.Vibration)
      .F32(s.CameraMoveMin)
      .F32(s.CameraMoveMax);
  b.Add(GameClass(4, "PlayerData", {Prim("Money", kInt32)})).I32(money);
  b.Add(GameClass(5, "SavedLevelData", {Sys("Levels", kDictionary)})).Add(Ref(6));
  return b;
}

// --- the first-start file ---

inline GameData FreshRecord() { return GameData{}; }

inline std::string FreshFileBytes() {
  // Sounds and vibration on, camera limits 100 and 500, money 10000.
  Bytes b = FileStart({true, true, 100.0f, 500.0f}, 10000);
  // An empty map has no KeyValuePairs member; Version and HashSize are 0.
  b.Add(SystemClass(6, kDictionary, {Prim("Version", kInt32), Sys("Comparer", kComparer), Prim("HashSize", kInt32)}))
      .I32(0)
      .Add(Ref(7))
      .I32(0);
  b.Add(SystemClass(7, kComparer, {}));
  b.Add(End());
  return b.str();
}

// --- a record with two snapshots ---

inline GameData TwoLevelRecord() {
  GameData data;
  data.Settings = {false, true, 120.5f, 480.0f};
  data.Player.Money = 7350;

  SavedLevel two(1);
  SavedHouse house;
  house.IsUserCreateThis = true;
  house.PositionOnGrid = {3, 4, 0};
  house.HalfWayPositionOnGrid = {3, 5, 0};
  house.HalfWayOffset = {0, 1, 0};
  house.Position = {80, 0, 60};
  house.Rotation = {0, 0.70710677f, 0, 0.70710677f};
  house.HouseId = "House-Red1";
  two.Houses.push_back(house);
  SavedHouse street;
  street.PositionOnGrid = {0, 15, 0};
  street.HalfWayPositionOnGrid = {1, 15, 0};
  street.Position = {300, 0, -20};
  street.Rotation = {0, 0, 0, 1};
  street.HouseId = "MainStreet";
  two.Streets.push_back(street);
  SavedStore store;
  store.PositionOnGrid = {6, 2, 0};
  store.HalfWayPositionOnGrid = {6, 4, 0};
  store.Position = {40, 0, 120};
  store.Rotation = {0, 1, 0, 0};
  store.HalfWayPosition = {6, 4, 0};
  store.StoreType = StoreTypes::ELECTRONIC;
  store.StoreLevel = 1;
  store.StoreStockLevel = 2;
  store.StoreSpeedLevel = 3;
  store.StoreEarningLevel = 4;
  store.StockCount = 5;
  store.StoreName = "ELECTRONIC1";
  two.Stores.push_back(store);
  SavedGrid entrance(0, 15);
  entrance.SplineIndexes = {true, false};
  entrance.CornerSplineIndexes = {true};
  entrance.OccupiedType = GridOccuiedTypes::HALF_WAY_ROAD;
  entrance.RoadType = RoadTypeEnum::NONE;
  entrance.EnterPoint = PointType::bottom;
  entrance.ExitPoint = PointType::top;
  entrance.NodeExitPoint = PointType::none;
  entrance.AvailableForSpawn = true;
  two.Grids.push_back(entrance);
  two.CurrentStateName = "State1";
  two.CurrentMoney = 7350;
  two.MinCost = 10;
  two.MaxCost = 90;
  two.BarrowCost = -250;
  two.CurrentDay = 6;
  two.MaxDay = 7;
  two.RoadCount = 33;
  two.RoadBuyCount = 2;
  two.DeleteCount = 4;
  two.GroceriesCount = 1;
  two.ElectronicsCount = 0;
  two.ClothesCount = 2;
  two.CurrentHouseCount = 3;
  two.CurrenFillBarCount = 267.5f;
  data.SavedLevelData.Levels.Add("Level2", two);

  SavedLevel five(4);
  SavedGrid cleaned(1, 15);
  cleaned.OccupiedType = GridOccuiedTypes::NONE;
  cleaned.RoadType = RoadTypeEnum::CLEANED;
  cleaned.EnterPoint = PointType::left;
  cleaned.ExitPoint = PointType::right;
  cleaned.NodeExitPoint = PointType::top;
  five.Grids.push_back(cleaned);
  five.CurrentStateName = "State1";  // the same text again: written as a reference
  five.CurrentMoney = 500;
  five.MaxDay = 7;
  five.CurrenFillBarCount = 0.25f;
  data.SavedLevelData.Levels.Add("Level5", five);
  return data;
}

inline Bytes Vector3Values(float x, float y, float z) { return Bytes().F32(x).F32(y).F32(z); }
inline Bytes QuaternionValues(float x, float y, float z, float w) { return Bytes().F32(x).F32(y).F32(z).F32(w); }
inline Bytes EnumValue(std::int32_t id, std::string_view type, std::uint8_t value) {
  return GameClass(id, type, {Prim("value__", kByte)}).U8(value);
}
inline Bytes LaterEnumValue(std::int32_t id, std::int32_t metadata, std::uint8_t value) {
  return WithId(id, metadata).U8(value);
}

// Ids follow the breadth-first order in which objects are first met; each comment
// names the object a record holds.
inline std::string TwoLevelFileBytes() {
  const GameData data = TwoLevelRecord();
  Bytes b = FileStart(data.Settings, data.Player.Money);
  // 6: the map with two pairs: Version 2, comparer 7, HashSize 2 (the smallest prime
  // not below 2), pairs 8.
  b.Add(SystemClass(6, kDictionary,
                    {Prim("Version", kInt32), Sys("Comparer", kComparer), Prim("HashSize", kInt32),
                     Sys("KeyValuePairs", kPair + "[]")}))
      .I32(2)
      .Add(Ref(7))
      .I32(2)
      .Add(Ref(8));
  b.Add(SystemClass(7, kComparer, {}));
  // 8: the pairs, written inline: pair 9 ("Level2" as 10, level 11), pair 12
  // ("Level5" as 13, level 14).
  b.U8(kBinaryArray).I32(8).U8(0).I32(1).I32(2).U8(kSystemClassMember).Str(kPair);
  b.Add(SystemClass(9, kPair, {Text("key"), Cls("value", "SavedLevel")})).Add(ObjString(10, "Level2")).Add(Ref(11));
  b.Add(WithId(12, 9)).Add(ObjString(13, "Level5")).Add(Ref(14));

  const std::string houseList = ListOf("SavedHouse", kGameLibrary);
  const std::string storeList = ListOf("SavedStore", kGameLibrary);
  const std::string gridList = ListOf("SavedGrid", kGameLibrary);
  const std::string boolList = ListOf("System.Boolean", kSystemLibrary);
  // 11: Level2, lists 15 to 18, its stage name as text 19.
  b.Add(GameClass(11, "SavedLevel",
                  {Prim("LevelId", kInt32),
                   Sys("Houses", houseList),
                   Sys("Streets", houseList),
                   Sys("Stores", storeList),
                   Sys("Grids", gridList),
                   Text("CurrentStateName"),
                   Prim("CurrentMoney", kInt32),
                   Prim("MinCost", kInt32),
                   Prim("MaxCost", kInt32),
                   Prim("BarrowCost", kInt32),
                   Prim("CurrentDay", kInt32),
                   Prim("MaxDay", kInt32),
                   Prim("RoadCount", kInt32),
                   Prim("RoadBuyCount", kInt32),
                   Prim("DeleteCount", kInt32),
                   Prim("GroceriesCount", kInt32),
                   Prim("ElectronicsCount", kInt32),
                   Prim("ClothesCount", kInt32),
                   Prim("CurrentHouseCount", kInt32),
                   Prim("CurrenFillBarCount", kSingle)}))
      .I32(1)
      .Add(Ref(15))
      .Add(Ref(16))
      .Add(Ref(17))
      .Add(Ref(18))
      .Add(ObjString(19, "State1"));
  for (int v : {7350, 10, 90, -250, 6, 7, 33, 2, 4, 1, 0, 2, 3}) b.I32(v);
  b.F32(267.5f);
  // 14: Level5, lists 20 to 23; "State1" again refers to 19.
  b.Add(WithId(14, 11)).I32(4).Add(Ref(20)).Add(Ref(21)).Add(Ref(22)).Add(Ref(23)).Add(Ref(19));
  for (int v : {500, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}) b.I32(v);
  b.F32(0.25f);

  // 15 to 18: Level2's lists (arrays 24 to 27); 20 to 23: Level5's (arrays 28 to 31).
  b.Add(SystemClass(15, houseList, {Cls("_items", "SavedHouse[]"), Prim("_size", kInt32), Prim("_version", kInt32)}))
      .Add(Ref(24))
      .I32(1)
      .I32(0);
  b.Add(WithId(16, 15)).Add(Ref(25)).I32(1).I32(0);
  b.Add(SystemClass(17, storeList, {Cls("_items", "SavedStore[]"), Prim("_size", kInt32), Prim("_version", kInt32)}))
      .Add(Ref(26))
      .I32(1)
      .I32(0);
  b.Add(SystemClass(18, gridList, {Cls("_items", "SavedGrid[]"), Prim("_size", kInt32), Prim("_version", kInt32)}))
      .Add(Ref(27))
      .I32(1)
      .I32(0);
  b.Add(WithId(20, 15)).Add(Ref(28)).I32(0).I32(0);
  b.Add(WithId(21, 15)).Add(Ref(29)).I32(0).I32(0);
  b.Add(WithId(22, 17)).Add(Ref(30)).I32(0).I32(0);
  b.Add(WithId(23, 18)).Add(Ref(31)).I32(1).I32(0);

  // The arrays: items 32 (house), 33 (street), 34 (store), 35 and 36 (cells).
  b.Add(ClassArray(24, 1, "SavedHouse")).Add(Ref(32));
  b.Add(ClassArray(25, 1, "SavedHouse")).Add(Ref(33));
  b.Add(ClassArray(26, 1, "SavedStore")).Add(Ref(34));
  b.Add(ClassArray(27, 1, "SavedGrid")).Add(Ref(35));
  b.Add(ClassArray(28, 0, "SavedHouse"));
  b.Add(ClassArray(29, 0, "SavedHouse"));
  b.Add(ClassArray(30, 0, "SavedStore"));
  b.Add(ClassArray(31, 1, "SavedGrid")).Add(Ref(36));

  // 32: the house, vectors 37 to 40, rotation 41, name 42.
  b.Add(GameClass(32, "SavedHouse",
                  {Prim("IsUserCreateThis", kBoolean), Cls("PositionOnGrid", "Vector3DataType"),
                   Cls("HalfWayPositionOnGrid", "Vector3DataType"), Cls("HalfWayOffset", "Vector3DataType"),
                   Cls("Position", "Vector3DataType"), Cls("Rotation", "QuaternionDataType"), Text("HouseId")}))
      .U8(1)
      .Add(Ref(37))
      .Add(Ref(38))
      .Add(Ref(39))
      .Add(Ref(40))
      .Add(Ref(41))
      .Add(ObjString(42, "House-Red1"));
  // 33: the street, vectors 43 to 46, rotation 47, name 48.
  b.Add(WithId(33, 32))
      .U8(0)
      .Add(Ref(43))
      .Add(Ref(44))
      .Add(Ref(45))
      .Add(Ref(46))
      .Add(Ref(47))
      .Add(ObjString(48, "MainStreet"));
  // 34: the store, vectors 49 to 51, rotation 52, vector 53, kind 54 inline, name 55.
  b.Add(GameClass(34, "SavedStore",
                  {Cls("PositionOnGrid", "Vector3DataType"), Cls("HalfWayPositionOnGrid", "Vector3DataType"),
                   Cls("Position", "Vector3DataType"), Cls("Rotation", "QuaternionDataType"),
                   Cls("HalfWayPosition", "Vector3DataType"), Cls("StoreType", "Store+StoreTypes"),
                   Prim("StoreLevel", kInt32), Prim("StoreStockLevel", kInt32), Prim("StoreSpeedLevel", kInt32),
                   Prim("StoreEarningLevel", kInt32), Prim("StockCount", kInt32), Text("StoreName")}))
      .Add(Ref(49))
      .Add(Ref(50))
      .Add(Ref(51))
      .Add(Ref(52))
      .Add(Ref(53))
      .Add(EnumValue(54, "Store+StoreTypes", 1))
      .I32(1)
      .I32(2)
      .I32(3)
      .I32(4)
      .I32(5)
      .Add(ObjString(55, "ELECTRONIC1"));
  // 35: the entrance cell: coordinate 56, lists 57 and 58, enum values 59 to 63 inline.
  b.Add(GameClass(35, "SavedGrid",
                  {Cls("GridRowColumn", "Vector2DataType"), Sys("SplineIndexes", boolList),
                   Sys("CornerSplineIndexes", boolList), Cls("OccupiedType", "GridBase+GridOccuiedTypes"),
                   Cls("RoadType", "GridBase+RoadTypeEnum"), Cls("EnterPoint", "GridBase+PointType"),
                   Cls("ExitPoint", "GridBase+PointType"), Cls("NodeExitPoint", "GridBase+PointType"),
                   Prim("AvailableForSpawn", kBoolean)}))
      .Add(Ref(56))
      .Add(Ref(57))
      .Add(Ref(58))
      .Add(EnumValue(59, "GridBase+GridOccuiedTypes", 1))
      .Add(EnumValue(60, "GridBase+RoadTypeEnum", 0))
      .Add(EnumValue(61, "GridBase+PointType", 0))
      .Add(LaterEnumValue(62, 61, 4))
      .Add(LaterEnumValue(63, 61, 12))
      .U8(1);
  // 36: the cleaned cell: coordinate 64, lists 65 and 66, enum values 67 to 71.
  b.Add(WithId(36, 35))
      .Add(Ref(64))
      .Add(Ref(65))
      .Add(Ref(66))
      .Add(LaterEnumValue(67, 59, 0))
      .Add(LaterEnumValue(68, 60, 3))
      .Add(LaterEnumValue(69, 61, 6))
      .Add(LaterEnumValue(70, 61, 2))
      .Add(LaterEnumValue(71, 61, 4))
      .U8(0);

  // The house's vectors and rotation.
  b.Add(GameClass(37, "Vector3DataType", {Prim("X", kSingle), Prim("Y", kSingle), Prim("Z", kSingle)}))
      .Add(Vector3Values(3, 4, 0));
  b.Add(WithId(38, 37)).Add(Vector3Values(3, 5, 0));
  b.Add(WithId(39, 37)).Add(Vector3Values(0, 1, 0));
  b.Add(WithId(40, 37)).Add(Vector3Values(80, 0, 60));
  b.Add(GameClass(41, "QuaternionDataType",
                  {Prim("X", kSingle), Prim("Y", kSingle), Prim("Z", kSingle), Prim("W", kSingle)}))
      .Add(QuaternionValues(0, 0.70710677f, 0, 0.70710677f));
  // The street's.
  b.Add(WithId(43, 37)).Add(Vector3Values(0, 15, 0));
  b.Add(WithId(44, 37)).Add(Vector3Values(1, 15, 0));
  b.Add(WithId(45, 37)).Add(Vector3Values(0, 0, 0));
  b.Add(WithId(46, 37)).Add(Vector3Values(300, 0, -20));
  b.Add(WithId(47, 41)).Add(QuaternionValues(0, 0, 0, 1));
  // The store's.
  b.Add(WithId(49, 37)).Add(Vector3Values(6, 2, 0));
  b.Add(WithId(50, 37)).Add(Vector3Values(6, 4, 0));
  b.Add(WithId(51, 37)).Add(Vector3Values(40, 0, 120));
  b.Add(WithId(52, 41)).Add(QuaternionValues(0, 1, 0, 0));
  b.Add(WithId(53, 37)).Add(Vector3Values(6, 4, 0));
  // The entrance cell's coordinate and curve lists (arrays 72, 73).
  b.Add(GameClass(56, "Vector2DataType", {Prim("X", kSingle), Prim("Y", kSingle)})).F32(0).F32(15);
  b.Add(SystemClass(
            57, boolList,
            {{"_items", kPrimitiveArrayMember, Bytes().U8(kBoolean)}, Prim("_size", kInt32), Prim("_version", kInt32)}))
      .Add(Ref(72))
      .I32(2)
      .I32(0);
  b.Add(WithId(58, 57)).Add(Ref(73)).I32(1).I32(0);
  // The cleaned cell's (arrays 74, 75).
  b.Add(WithId(64, 56)).F32(1).F32(15);
  b.Add(WithId(65, 57)).Add(Ref(74)).I32(0).I32(0);
  b.Add(WithId(66, 57)).Add(Ref(75)).I32(0).I32(0);
  // The curve flags.
  b.Add(BoolArray(72, {true, false}));
  b.Add(BoolArray(73, {true}));
  b.Add(BoolArray(74, {}));
  b.Add(BoolArray(75, {}));
  b.Add(End());
  return b.str();
}

}  // namespace town::test
