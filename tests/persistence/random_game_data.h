#pragma once
// A seeded generator of game-data records that exercises every field: extreme and
// negative numbers, negative zero, tiny and huge floats, empty, long (multi-byte
// length prefix) and non-ASCII texts, texts repeated across records, every enum
// value, and lists from empty to full boards.
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>

#include "persistence/game_data.h"

namespace town::test {

class RandomGameData {
 public:
  explicit RandomGameData(std::uint32_t seed) : rng_(seed) {}

  GameData Make(int maxLevels, int maxBoardSide) {
    GameData data;
    data.Settings = {Chance(), Chance(), AnyFloat(), AnyFloat()};
    data.Player.Money = AnyInt();
    const int levels = Between(0, maxLevels);
    std::set<int> numbers;
    while (static_cast<int>(numbers.size()) < levels) numbers.insert(Between(1, 100000));
    for (int number : numbers) data.SavedLevelData.Levels.Add("Level" + std::to_string(number), Level(maxBoardSide));
    return data;
  }

  // A record with exactly this many levels of full boards of this side.
  GameData MakeFull(int levels, int side) {
    GameData data = Make(0, 0);
    for (int n = 1; n <= levels; ++n) {
      SavedLevel level = Level(0);
      level.Grids = Board(side, side);
      data.SavedLevelData.Levels.Add("Level" + std::to_string(n), std::move(level));
    }
    return data;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool Chance() { return Between(0, 1) == 1; }

  std::int32_t AnyInt() {
    switch (Between(0, 3)) {
      case 0:
        return std::numeric_limits<std::int32_t>::min();
      case 1:
        return std::numeric_limits<std::int32_t>::max();
      case 2:
        return Between(-1000, 1000);
      default:
        return static_cast<std::int32_t>(rng_());
    }
  }

  float AnyFloat() {
    switch (Between(0, 5)) {
      case 0:
        return -0.0f;
      case 1:
        return std::numeric_limits<float>::denorm_min();
      case 2:
        return std::numeric_limits<float>::max();
      case 3:
        return -std::numeric_limits<float>::max();
      case 4:
        return static_cast<float>(Between(-50, 50));
      default:
        return std::uniform_real_distribution<float>(-1e6f, 1e6f)(rng_);
    }
  }

  template <class E>
  E AnyEnum(std::uint8_t count) {
    return static_cast<E>(Between(0, count - 1));
  }

  std::string AnyText() {
    switch (Between(0, 4)) {
      case 0:
        return "";
      case 1:
        return "Grüße, café: 街道 🚗";  // multi-byte UTF-8
      case 2:
        return std::string(Between(128, 20000), 'x');  // two- and three-byte length prefixes
      case 3:
        return "House-" + std::to_string(Between(0, 3));  // repeats across records
      default: {
        std::string text(static_cast<std::size_t>(Between(1, 40)), ' ');
        for (char& c : text) c = static_cast<char>(Between(0x20, 0x7E));
        return text;
      }
    }
  }

  Vector3DataType AnyVector3() { return {AnyFloat(), AnyFloat(), AnyFloat()}; }
  QuaternionDataType AnyRotation() { return {AnyFloat(), AnyFloat(), AnyFloat(), AnyFloat()}; }

  SavedHouse House() {
    SavedHouse h;
    h.IsUserCreateThis = Chance();
    h.PositionOnGrid = AnyVector3();
    h.HalfWayPositionOnGrid = AnyVector3();
    h.HalfWayOffset = AnyVector3();
    h.Position = AnyVector3();
    h.Rotation = AnyRotation();
    h.HouseId = AnyText();
    return h;
  }

  SavedStore Store() {
    SavedStore s;
    s.PositionOnGrid = AnyVector3();
    s.HalfWayPositionOnGrid = AnyVector3();
    s.Position = AnyVector3();
    s.Rotation = AnyRotation();
    s.HalfWayPosition = AnyVector3();
    s.StoreType = AnyEnum<StoreTypes>(kStoreTypesCount);
    s.StoreLevel = AnyInt();
    s.StoreStockLevel = AnyInt();
    s.StoreSpeedLevel = AnyInt();
    s.StoreEarningLevel = AnyInt();
    s.StockCount = AnyInt();
    s.StoreName = AnyText();
    return s;
  }

  std::vector<bool> Flags(int most) {
    std::vector<bool> flags(static_cast<std::size_t>(Between(0, most)));
    for (std::size_t i = 0; i < flags.size(); ++i) flags[i] = Chance();
    return flags;
  }

  std::vector<SavedGrid> Board(int rows, int columns) {
    std::vector<SavedGrid> grids;
    grids.reserve(static_cast<std::size_t>(rows * columns));
    for (int i = 0; i < rows; ++i)
      for (int j = 0; j < columns; ++j) {
        SavedGrid g(static_cast<float>(i), static_cast<float>(j));
        g.SplineIndexes = Flags(16);
        g.CornerSplineIndexes = Flags(4);
        g.OccupiedType = AnyEnum<GridOccuiedTypes>(kGridOccuiedTypesCount);
        g.RoadType = AnyEnum<RoadTypeEnum>(kRoadTypeEnumCount);
        g.EnterPoint = AnyEnum<PointType>(kPointTypeCount);
        g.ExitPoint = AnyEnum<PointType>(kPointTypeCount);
        g.NodeExitPoint = AnyEnum<PointType>(kPointTypeCount);
        g.AvailableForSpawn = Chance();
        grids.push_back(std::move(g));
      }
    return grids;
  }

  SavedLevel Level(int maxBoardSide) {
    SavedLevel l(AnyInt());
    for (int n = Between(0, 8); n > 0; --n) l.Houses.push_back(House());
    for (int n = Between(0, 1); n > 0; --n) l.Streets.push_back(House());
    for (int n = Between(0, 5); n > 0; --n) l.Stores.push_back(Store());
    l.Grids = Board(Between(0, maxBoardSide), Between(0, maxBoardSide));
    l.CurrentStateName = "State" + std::to_string(Between(0, 5));
    for (std::int32_t* value : {&l.CurrentMoney, &l.MinCost, &l.MaxCost, &l.BarrowCost, &l.CurrentDay, &l.MaxDay,
                                &l.RoadCount, &l.RoadBuyCount, &l.DeleteCount, &l.GroceriesCount, &l.ElectronicsCount,
                                &l.ClothesCount, &l.CurrentHouseCount})
      *value = AnyInt();
    l.CurrenFillBarCount = AnyFloat();
    return l;
  }

  std::mt19937 rng_;
};

}  // namespace town::test
