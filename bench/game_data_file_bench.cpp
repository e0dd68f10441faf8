// Writing and reading the game-data file with 50 level snapshots of 50 by 50 boards,
// side by side with the same data dumped and parsed as JSON. The file is written on
// every pause and quit, so the binary form must stay well ahead of a JSON one.
//   build/release/bench/game_data_file_bench
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "persistence/game_data.h"
#include "persistence/game_data_reader.h"
#include "persistence/game_data_writer.h"

namespace town {
namespace {

using Json = nlohmann::json;

// --- a full record: 50 levels, each a 50 by 50 board with houses, a street and stores ---

Vector3DataType Grid(int row, int column) { return {static_cast<float>(row), static_cast<float>(column), 0.0f}; }

SavedHouse House(int level, int n) {
  SavedHouse h;
  h.IsUserCreateThis = n % 3 == 0;
  h.PositionOnGrid = Grid(n, 2 * n % 50);
  h.HalfWayPositionOnGrid = Grid(n, (2 * n + 1) % 50);
  h.HalfWayOffset = {0.0f, 1.0f, 0.0f};
  h.Position = {20.0f * n + 0.5f, 0.0f, 40.0f * level + 0.25f};
  h.Rotation = {0.0f, 0.70710677f, 0.0f, 0.70710677f};
  h.HouseId = "House-Color" + std::to_string(n % 9) + "-" + std::to_string(n);
  return h;
}

SavedLevel Level(int level) {
  SavedLevel l(level);
  for (int n = 0; n < 20; ++n) l.Houses.push_back(House(level, n));
  l.Streets.push_back(House(level, 49));
  for (int n = 0; n < 6; ++n) {
    SavedStore s;
    s.PositionOnGrid = Grid(10 + n, 20);
    s.HalfWayPositionOnGrid = Grid(10 + n, 22);
    s.Position = {400.0f, 0.0f, 200.0f + 20.0f * n};
    s.Rotation = {0.0f, 1.0f, 0.0f, 0.0f};
    s.HalfWayPosition = Grid(10 + n, 22);
    s.StoreType = static_cast<StoreTypes>(n % 3);
    s.StoreLevel = n % 3;
    s.StoreStockLevel = n;
    s.StoreSpeedLevel = n + 1;
    s.StoreEarningLevel = n + 2;
    s.StockCount = 10 * n;
    s.StoreName = "GROCERY" + std::to_string(n);
    l.Stores.push_back(s);
  }
  for (int i = 0; i < 50; ++i)
    for (int j = 0; j < 50; ++j) {
      SavedGrid g(static_cast<float>(i), static_cast<float>(j));
      g.SplineIndexes.assign(12, false);
      g.CornerSplineIndexes.assign(4, false);
      if ((i + j + level) % 4 == 0) {
        g.SplineIndexes[(i * 7 + j) % 12] = true;
        g.CornerSplineIndexes[j % 4] = true;
        g.OccupiedType = GridOccuiedTypes::TWO_WAY_ROAD;
        g.EnterPoint = static_cast<PointType>(i % 8);
        g.ExitPoint = static_cast<PointType>(j % 8);
      }
      g.NodeExitPoint = (i + j) % 7 == 0 ? PointType::top : PointType::none;
      g.AvailableForSpawn = (i * j) % 5 == 0;
      l.Grids.push_back(std::move(g));
    }
  l.CurrentStateName = "State" + std::to_string(level % 6);
  l.CurrentMoney = 12345 + level;
  l.MinCost = 10;
  l.MaxCost = 90;
  l.BarrowCost = 250;
  l.CurrentDay = level;
  l.MaxDay = 7;
  l.RoadCount = 40;
  l.RoadBuyCount = 3;
  l.DeleteCount = 5;
  l.GroceriesCount = 1;
  l.ElectronicsCount = 2;
  l.ClothesCount = 3;
  l.CurrentHouseCount = 20;
  l.CurrenFillBarCount = 267.5f;
  return l;
}

const GameData& FullRecord() {
  static const GameData data = [] {
    GameData d;
    for (int level = 1; level <= 50; ++level)
      d.SavedLevelData.Levels.Add("Level" + std::to_string(level), Level(level));
    return d;
  }();
  return data;
}

// --- the same data as JSON: one object per record, fields by name, lists as arrays ---

Json ToJson(const Vector3DataType& v) { return {{"X", v.X}, {"Y", v.Y}, {"Z", v.Z}}; }
Json ToJson(const QuaternionDataType& q) { return {{"X", q.X}, {"Y", q.Y}, {"Z", q.Z}, {"W", q.W}}; }
Json ToJson(const SavedHouse& h) {
  return {{"IsUserCreateThis", h.IsUserCreateThis},
          {"PositionOnGrid", ToJson(h.PositionOnGrid)},
          {"HalfWayPositionOnGrid", ToJson(h.HalfWayPositionOnGrid)},
          {"HalfWayOffset", ToJson(h.HalfWayOffset)},
          {"Position", ToJson(h.Position)},
          {"Rotation", ToJson(h.Rotation)},
          {"HouseId", h.HouseId}};
}
Json ToJson(const SavedStore& s) {
  return {{"PositionOnGrid", ToJson(s.PositionOnGrid)},
          {"HalfWayPositionOnGrid", ToJson(s.HalfWayPositionOnGrid)},
          {"Position", ToJson(s.Position)},
          {"Rotation", ToJson(s.Rotation)},
          {"HalfWayPosition", ToJson(s.HalfWayPosition)},
          {"StoreType", static_cast<int>(s.StoreType)},
          {"StoreLevel", s.StoreLevel},
          {"StoreStockLevel", s.StoreStockLevel},
          {"StoreSpeedLevel", s.StoreSpeedLevel},
          {"StoreEarningLevel", s.StoreEarningLevel},
          {"StockCount", s.StockCount},
          {"StoreName", s.StoreName}};
}
Json ToJson(const SavedGrid& g) {
  return {{"GridRowColumn", {{"X", g.GridRowColumn.X}, {"Y", g.GridRowColumn.Y}}},
          {"SplineIndexes", g.SplineIndexes},
          {"CornerSplineIndexes", g.CornerSplineIndexes},
          {"OccupiedType", static_cast<int>(g.OccupiedType)},
          {"RoadType", static_cast<int>(g.RoadType)},
          {"EnterPoint", static_cast<int>(g.EnterPoint)},
          {"ExitPoint", static_cast<int>(g.ExitPoint)},
          {"NodeExitPoint", static_cast<int>(g.NodeExitPoint)},
          {"AvailableForSpawn", g.AvailableForSpawn}};
}
template <class T>
Json ToJsonList(const std::vector<T>& items) {
  Json list = Json::array();
  for (const T& item : items) list.push_back(ToJson(item));
  return list;
}
Json ToJson(const SavedLevel& l) {
  return {{"LevelId", l.LevelId},
          {"Houses", ToJsonList(l.Houses)},
          {"Streets", ToJsonList(l.Streets)},
          {"Stores", ToJsonList(l.Stores)},
          {"Grids", ToJsonList(l.Grids)},
          {"CurrentStateName", l.CurrentStateName},
          {"CurrentMoney", l.CurrentMoney},
          {"MinCost", l.MinCost},
          {"MaxCost", l.MaxCost},
          {"BarrowCost", l.BarrowCost},
          {"CurrentDay", l.CurrentDay},
          {"MaxDay", l.MaxDay},
          {"RoadCount", l.RoadCount},
          {"RoadBuyCount", l.RoadBuyCount},
          {"DeleteCount", l.DeleteCount},
          {"GroceriesCount", l.GroceriesCount},
          {"ElectronicsCount", l.ElectronicsCount},
          {"ClothesCount", l.ClothesCount},
          {"CurrentHouseCount", l.CurrentHouseCount},
          {"CurrenFillBarCount", l.CurrenFillBarCount}};
}
Json ToJson(const GameData& d) {
  Json levels = Json::object();
  for (const auto& [key, level] : d.SavedLevelData.Levels) levels[key] = ToJson(level);
  return {{"Settings",
           {{"Sounds", d.Settings.Sounds},
            {"Vibration", d.Settings.Vibration},
            {"CameraMoveMin", d.Settings.CameraMoveMin},
            {"CameraMoveMax", d.Settings.CameraMoveMax}}},
          {"Player", {{"Money", d.Player.Money}}},
          {"SavedLevelData", {{"Levels", levels}}}};
}

Vector3DataType Vector3FromJson(const Json& j) {
  return {j.at("X").get<float>(), j.at("Y").get<float>(), j.at("Z").get<float>()};
}
QuaternionDataType RotationFromJson(const Json& j) {
  return {j.at("X").get<float>(), j.at("Y").get<float>(), j.at("Z").get<float>(), j.at("W").get<float>()};
}
SavedHouse HouseFromJson(const Json& j) {
  SavedHouse h;
  h.IsUserCreateThis = j.at("IsUserCreateThis").get<bool>();
  h.PositionOnGrid = Vector3FromJson(j.at("PositionOnGrid"));
  h.HalfWayPositionOnGrid = Vector3FromJson(j.at("HalfWayPositionOnGrid"));
  h.HalfWayOffset = Vector3FromJson(j.at("HalfWayOffset"));
  h.Position = Vector3FromJson(j.at("Position"));
  h.Rotation = RotationFromJson(j.at("Rotation"));
  h.HouseId = j.at("HouseId").get<std::string>();
  return h;
}
SavedStore StoreFromJson(const Json& j) {
  SavedStore s;
  s.PositionOnGrid = Vector3FromJson(j.at("PositionOnGrid"));
  s.HalfWayPositionOnGrid = Vector3FromJson(j.at("HalfWayPositionOnGrid"));
  s.Position = Vector3FromJson(j.at("Position"));
  s.Rotation = RotationFromJson(j.at("Rotation"));
  s.HalfWayPosition = Vector3FromJson(j.at("HalfWayPosition"));
  s.StoreType = static_cast<StoreTypes>(j.at("StoreType").get<int>());
  s.StoreLevel = j.at("StoreLevel").get<int>();
  s.StoreStockLevel = j.at("StoreStockLevel").get<int>();
  s.StoreSpeedLevel = j.at("StoreSpeedLevel").get<int>();
  s.StoreEarningLevel = j.at("StoreEarningLevel").get<int>();
  s.StockCount = j.at("StockCount").get<int>();
  s.StoreName = j.at("StoreName").get<std::string>();
  return s;
}
SavedGrid GridFromJson(const Json& j) {
  SavedGrid g(j.at("GridRowColumn").at("X").get<float>(), j.at("GridRowColumn").at("Y").get<float>());
  g.SplineIndexes = j.at("SplineIndexes").get<std::vector<bool>>();
  g.CornerSplineIndexes = j.at("CornerSplineIndexes").get<std::vector<bool>>();
  g.OccupiedType = static_cast<GridOccuiedTypes>(j.at("OccupiedType").get<int>());
  g.RoadType = static_cast<RoadTypeEnum>(j.at("RoadType").get<int>());
  g.EnterPoint = static_cast<PointType>(j.at("EnterPoint").get<int>());
  g.ExitPoint = static_cast<PointType>(j.at("ExitPoint").get<int>());
  g.NodeExitPoint = static_cast<PointType>(j.at("NodeExitPoint").get<int>());
  g.AvailableForSpawn = j.at("AvailableForSpawn").get<bool>();
  return g;
}
SavedLevel LevelFromJson(const Json& j) {
  SavedLevel l(j.at("LevelId").get<int>());
  for (const Json& h : j.at("Houses")) l.Houses.push_back(HouseFromJson(h));
  for (const Json& h : j.at("Streets")) l.Streets.push_back(HouseFromJson(h));
  for (const Json& s : j.at("Stores")) l.Stores.push_back(StoreFromJson(s));
  l.Grids.reserve(j.at("Grids").size());
  for (const Json& g : j.at("Grids")) l.Grids.push_back(GridFromJson(g));
  l.CurrentStateName = j.at("CurrentStateName").get<std::string>();
  l.CurrentMoney = j.at("CurrentMoney").get<int>();
  l.MinCost = j.at("MinCost").get<int>();
  l.MaxCost = j.at("MaxCost").get<int>();
  l.BarrowCost = j.at("BarrowCost").get<int>();
  l.CurrentDay = j.at("CurrentDay").get<int>();
  l.MaxDay = j.at("MaxDay").get<int>();
  l.RoadCount = j.at("RoadCount").get<int>();
  l.RoadBuyCount = j.at("RoadBuyCount").get<int>();
  l.DeleteCount = j.at("DeleteCount").get<int>();
  l.GroceriesCount = j.at("GroceriesCount").get<int>();
  l.ElectronicsCount = j.at("ElectronicsCount").get<int>();
  l.ClothesCount = j.at("ClothesCount").get<int>();
  l.CurrentHouseCount = j.at("CurrentHouseCount").get<int>();
  l.CurrenFillBarCount = j.at("CurrenFillBarCount").get<float>();
  return l;
}
GameData GameDataFromJson(const Json& j) {
  GameData d;
  const Json& s = j.at("Settings");
  d.Settings = {s.at("Sounds").get<bool>(), s.at("Vibration").get<bool>(), s.at("CameraMoveMin").get<float>(),
                s.at("CameraMoveMax").get<float>()};
  d.Player.Money = j.at("Player").at("Money").get<int>();
  for (const auto& [key, level] : j.at("SavedLevelData").at("Levels").items())
    d.SavedLevelData.Levels.Add(key, LevelFromJson(level));
  return d;
}

// --- the comparison ---

void BM_NrbfWrite(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) {
    std::string bytes = WriteGameData(FullRecord());
    size = bytes.size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_NrbfWrite)->Unit(benchmark::kMillisecond);

void BM_JsonWrite(benchmark::State& state) {
  std::size_t size = 0;
  for (auto _ : state) {
    std::string text = ToJson(FullRecord()).dump();
    size = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_JsonWrite)->Unit(benchmark::kMillisecond);

void BM_NrbfRead(benchmark::State& state) {
  const std::string bytes = WriteGameData(FullRecord());
  const std::optional<GameData> check = ReadGameData(bytes);
  if (!check || !(*check == FullRecord())) state.SkipWithError("the file did not read back");
  for (auto _ : state) {
    std::optional<GameData> data = ReadGameData(bytes);
    benchmark::DoNotOptimize(data);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_NrbfRead)->Unit(benchmark::kMillisecond);

void BM_JsonRead(benchmark::State& state) {
  const std::string text = ToJson(FullRecord()).dump();
  for (auto _ : state) {
    GameData data = GameDataFromJson(Json::parse(text));
    benchmark::DoNotOptimize(data);
  }
  state.counters["file_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_JsonRead)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace town
