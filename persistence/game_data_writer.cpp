#include "persistence/game_data_writer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "persistence/game_data_schema.h"
#include "persistence/nrbf_writer.h"

namespace town {

namespace {

using nrbf::ClassId;
using nrbf::ObjectKind;

// Checks what the file cannot carry, with a readable path to the field, before any
// byte is written.
class RecordCheck {
 public:
  std::string Check(const GameData& data) {
    Float(data.Settings.CameraMoveMin, "Settings.CameraMoveMin");
    Float(data.Settings.CameraMoveMax, "Settings.CameraMoveMax");
    for (const auto& [key, level] : data.SavedLevelData.Levels) {
      if (!nrbf::IsLevelKey(key)) Fault("level key '" + key + "' is not \"Level\" followed by digits");
      Level(level, key);
      if (!error_.empty()) break;
    }
    return error_;
  }

 private:
  void Fault(std::string what) {
    if (error_.empty()) error_ = std::move(what);
  }
  void Float(float value, const std::string& path) {
    if (!std::isfinite(value)) Fault(path + " is not a finite number");
  }
  template <class E>
  void Enum(E value, std::uint8_t count, const std::string& path) {
    if (static_cast<std::uint8_t>(value) >= count)
      Fault(path + " is " + std::to_string(static_cast<int>(value)) + ", not a member of its enumeration");
  }
  template <class T>
  void Count(const std::vector<T>& list, const std::string& path) {
    if (list.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
      Fault(path + " has too many entries for the file");
  }
  void Vector(const Vector3DataType& v, const std::string& path) {
    Float(v.X, path + ".X");
    Float(v.Y, path + ".Y");
    Float(v.Z, path + ".Z");
  }
  void Rotation(const QuaternionDataType& q, const std::string& path) {
    Float(q.X, path + ".X");
    Float(q.Y, path + ".Y");
    Float(q.Z, path + ".Z");
    Float(q.W, path + ".W");
  }
  void House(const SavedHouse& h, const std::string& path) {
    Vector(h.PositionOnGrid, path + ".PositionOnGrid");
    Vector(h.HalfWayPositionOnGrid, path + ".HalfWayPositionOnGrid");
    Vector(h.HalfWayOffset, path + ".HalfWayOffset");
    Vector(h.Position, path + ".Position");
    Rotation(h.Rotation, path + ".Rotation");
  }
  void Level(const SavedLevel& level, const std::string& key) {
    Float(level.CurrenFillBarCount, key + ".CurrenFillBarCount");
    Count(level.Houses, key + ".Houses");
    Count(level.Streets, key + ".Streets");
    Count(level.Stores, key + ".Stores");
    Count(level.Grids, key + ".Grids");
    for (std::size_t i = 0; i < level.Houses.size(); ++i) House(level.Houses[i], Index(key + ".Houses", i));
    for (std::size_t i = 0; i < level.Streets.size(); ++i) House(level.Streets[i], Index(key + ".Streets", i));
    for (std::size_t i = 0; i < level.Stores.size(); ++i) {
      const SavedStore& s = level.Stores[i];
      const std::string path = Index(key + ".Stores", i);
      Vector(s.PositionOnGrid, path + ".PositionOnGrid");
      Vector(s.HalfWayPositionOnGrid, path + ".HalfWayPositionOnGrid");
      Vector(s.Position, path + ".Position");
      Rotation(s.Rotation, path + ".Rotation");
      Vector(s.HalfWayPosition, path + ".HalfWayPosition");
      Enum(s.StoreType, kStoreTypesCount, path + ".StoreType");
    }
    for (std::size_t i = 0; i < level.Grids.size(); ++i) {
      const SavedGrid& g = level.Grids[i];
      // Building the path only for a faulty cell keeps the check cheap on 2,500 cells.
      if (std::isfinite(g.GridRowColumn.X) && std::isfinite(g.GridRowColumn.Y) &&
          static_cast<std::uint8_t>(g.OccupiedType) < kGridOccuiedTypesCount &&
          static_cast<std::uint8_t>(g.RoadType) < kRoadTypeEnumCount &&
          static_cast<std::uint8_t>(g.EnterPoint) < kPointTypeCount &&
          static_cast<std::uint8_t>(g.ExitPoint) < kPointTypeCount &&
          static_cast<std::uint8_t>(g.NodeExitPoint) < kPointTypeCount)
        continue;
      const std::string path = Index(key + ".Grids", i);
      Float(g.GridRowColumn.X, path + ".GridRowColumn.X");
      Float(g.GridRowColumn.Y, path + ".GridRowColumn.Y");
      Enum(g.OccupiedType, kGridOccuiedTypesCount, path + ".OccupiedType");
      Enum(g.RoadType, kRoadTypeEnumCount, path + ".RoadType");
      Enum(g.EnterPoint, kPointTypeCount, path + ".EnterPoint");
      Enum(g.ExitPoint, kPointTypeCount, path + ".ExitPoint");
      Enum(g.NodeExitPoint, kPointTypeCount, path + ".NodeExitPoint");
    }
  }
  static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }

  std::string error_;
};

// Writes the object graph breadth first: a record's members refer to objects by id,
// and those objects follow in the order they were referred to. Ids are handed out
// in that same order, so they grow through the file.
class GraphWriter {
 public:
  std::string Write(const GameData& data) {
    out_.Reserve(EstimateSize(data));
    out_.Header(nrbf::kRootId);
    out_.Library(nrbf::kLibraryId, nrbf::kLibraryName);
    BeginClass(ClassId::GameData, nrbf::kRootId);
    Refer(ObjectKind::SettingsData, &data.Settings);
    Refer(ObjectKind::PlayerData, &data.Player);
    Refer(ObjectKind::SavedLevelData, &data.SavedLevelData);
    // The queue grows while it is walked; entries are copied out before use.
    for (std::size_t next = 0; next < queue_.size(); ++next) WriteObject(queue_[next]);
    out_.MessageEnd();
    return out_.Take();
  }

 private:
  struct Pending {
    ObjectKind kind;
    std::int32_t id;
    const void* object;
  };

  static std::size_t EstimateSize(const GameData& data) {
    std::size_t size = 1024;
    for (const auto& [key, level] : data.SavedLevelData.Levels)
      size += 512 + 200 * (level.Houses.size() + level.Streets.size() + level.Stores.size()) + 190 * level.Grids.size();
    return size;
  }

  std::int32_t NewId() { return nextId_++; }

  void Refer(ObjectKind kind, const void* object) {
    const std::int32_t id = NewId();
    queue_.push_back({kind, id, object});
    out_.MemberReference(id);
  }

  // The first instance of a class carries its full layout; later ones name it by the
  // id of that first record.
  void BeginClass(ClassId cls, std::int32_t id) {
    std::int32_t& metadata = metadataIds_[static_cast<std::size_t>(cls)];
    if (metadata != 0) {
      out_.ClassWithId(id, metadata);
      return;
    }
    metadata = id;
    out_.Code(nrbf::Layout(cls).system ? nrbf::RecordType::SystemClassWithMembersAndTypes
                                       : nrbf::RecordType::ClassWithMembersAndTypes);
    out_.Int32(id);
    out_.Raw(nrbf::MetadataTail(cls));
  }

  // A text goes inline the first time; later equal texts refer to that record.
  void Text(const std::string& text) {
    auto [it, added] = strings_.try_emplace(text, 0);
    if (!added) {
      out_.MemberReference(it->second);
      return;
    }
    it->second = NewId();
    out_.ObjectString(it->second, text);
  }

  template <class E>
  void Enum(ClassId cls, E value) {
    BeginClass(cls, NewId());
    out_.Byte(static_cast<std::uint8_t>(value));
  }

  void ClassArrayStart(std::int32_t id, std::size_t length, nrbf::BinaryType itemType, std::string_view itemName) {
    out_.Code(nrbf::RecordType::BinaryArray);
    out_.Int32(id);
    out_.Byte(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single));
    out_.Int32(1);  // rank
    out_.Int32(static_cast<std::int32_t>(length));
    out_.Code(itemType);
    out_.String(itemName);
    if (itemType == nrbf::BinaryType::Class) out_.Int32(nrbf::kLibraryId);
  }

  template <class T>
  void List(ClassId cls, ObjectKind arrayKind, std::int32_t id, const std::vector<T>& items) {
    BeginClass(cls, id);
    Refer(arrayKind, &items);
    out_.Int32(static_cast<std::int32_t>(items.size()));  // _size
    out_.Int32(0);                                        // _version
  }

  template <class T>
  void ClassArray(ObjectKind itemKind, std::string_view itemName, std::int32_t id, const std::vector<T>& items) {
    ClassArrayStart(id, items.size(), nrbf::BinaryType::Class, itemName);
    for (const T& item : items) Refer(itemKind, &item);
  }

  void BoolArray(std::int32_t id, const std::vector<bool>& items) {
    out_.Code(nrbf::RecordType::ArraySinglePrimitive);
    out_.Int32(id);
    out_.Int32(static_cast<std::int32_t>(items.size()));
    out_.Code(nrbf::PrimitiveType::Boolean);
    for (bool item : items) out_.Boolean(item);
  }

  void Vector3(std::int32_t id, const Vector3DataType& v) {
    BeginClass(ClassId::Vector3DataType, id);
    out_.Single(v.X);
    out_.Single(v.Y);
    out_.Single(v.Z);
  }

  void Level(std::int32_t id, const SavedLevel& l) {
    BeginClass(ClassId::SavedLevel, id);
    out_.Int32(l.LevelId);
    Refer(ObjectKind::HouseList, &l.Houses);
    Refer(ObjectKind::HouseList, &l.Streets);
    Refer(ObjectKind::StoreList, &l.Stores);
    Refer(ObjectKind::GridList, &l.Grids);
    Text(l.CurrentStateName);
    for (std::int32_t value :
         {l.CurrentMoney, l.MinCost, l.MaxCost, l.BarrowCost, l.CurrentDay, l.MaxDay, l.RoadCount, l.RoadBuyCount,
          l.DeleteCount, l.GroceriesCount, l.ElectronicsCount, l.ClothesCount, l.CurrentHouseCount})
      out_.Int32(value);
    out_.Single(l.CurrenFillBarCount);
  }

  void House(std::int32_t id, const SavedHouse& h) {
    BeginClass(ClassId::SavedHouse, id);
    out_.Boolean(h.IsUserCreateThis);
    Refer(ObjectKind::Vector3DataType, &h.PositionOnGrid);
    Refer(ObjectKind::Vector3DataType, &h.HalfWayPositionOnGrid);
    Refer(ObjectKind::Vector3DataType, &h.HalfWayOffset);
    Refer(ObjectKind::Vector3DataType, &h.Position);
    Refer(ObjectKind::QuaternionDataType, &h.Rotation);
    Text(h.HouseId);
  }

  void Store(std::int32_t id, const SavedStore& s) {
    BeginClass(ClassId::SavedStore, id);
    Refer(ObjectKind::Vector3DataType, &s.PositionOnGrid);
    Refer(ObjectKind::Vector3DataType, &s.HalfWayPositionOnGrid);
    Refer(ObjectKind::Vector3DataType, &s.Position);
    Refer(ObjectKind::QuaternionDataType, &s.Rotation);
    Refer(ObjectKind::Vector3DataType, &s.HalfWayPosition);
    Enum(ClassId::StoreTypes, s.StoreType);
    for (std::int32_t value : {s.StoreLevel, s.StoreStockLevel, s.StoreSpeedLevel, s.StoreEarningLevel, s.StockCount})
      out_.Int32(value);
    Text(s.StoreName);
  }

  void Grid(std::int32_t id, const SavedGrid& g) {
    BeginClass(ClassId::SavedGrid, id);
    Refer(ObjectKind::Vector2DataType, &g.GridRowColumn);
    Refer(ObjectKind::BoolList, &g.SplineIndexes);
    Refer(ObjectKind::BoolList, &g.CornerSplineIndexes);
    Enum(ClassId::GridOccuiedTypes, g.OccupiedType);
    Enum(ClassId::RoadTypeEnum, g.RoadType);
    Enum(ClassId::PointType, g.EnterPoint);
    Enum(ClassId::PointType, g.ExitPoint);
    Enum(ClassId::PointType, g.NodeExitPoint);
    out_.Boolean(g.AvailableForSpawn);
  }

  void Levels(std::int32_t id, const SavedLevelMap& levels) {
    const auto count = static_cast<std::int32_t>(levels.size());
    BeginClass(levels.empty() ? ClassId::EmptyLevelDictionary : ClassId::LevelDictionary, id);
    out_.Int32(count);  // Version: as if each pair had been added once
    Refer(ObjectKind::StringComparer, nullptr);
    out_.Int32(HashSize(count));
    if (!levels.empty()) Refer(ObjectKind::LevelPairArray, &levels);
  }

  // The bucket count a reader may size its table with: 0 for no pairs, else the
  // smallest prime not below the number of pairs.
  static std::int32_t HashSize(std::int32_t count) {
    if (count == 0) return 0;
    auto isPrime = [](std::int32_t n) {
      if (n < 2) return false;
      for (std::int32_t d = 2; d <= n / d; ++d)
        if (n % d == 0) return false;
      return true;
    };
    std::int32_t size = count;
    while (!isPrime(size)) ++size;
    return size;
  }

  void LevelPairs(std::int32_t id, const SavedLevelMap& levels) {
    ClassArrayStart(id, levels.size(), nrbf::BinaryType::SystemClass, nrbf::LevelPairName());
    // Pairs are values: each is written inline, in insertion order.
    for (const auto& [key, level] : levels) {
      BeginClass(ClassId::LevelPair, NewId());
      Text(key);
      Refer(ObjectKind::SavedLevel, &level);
    }
  }

  void WriteObject(Pending p) {
    switch (p.kind) {
      case ObjectKind::SettingsData: {
        const auto& s = *static_cast<const SettingsData*>(p.object);
        BeginClass(ClassId::SettingsData, p.id);
        out_.Boolean(s.Sounds);
        out_.Boolean(s.Vibration);
        out_.Single(s.CameraMoveMin);
        out_.Single(s.CameraMoveMax);
        return;
      }
      case ObjectKind::PlayerData:
        BeginClass(ClassId::PlayerData, p.id);
        out_.Int32(static_cast<const PlayerData*>(p.object)->Money);
        return;
      case ObjectKind::SavedLevelData:
        BeginClass(ClassId::SavedLevelData, p.id);
        Refer(ObjectKind::LevelDictionary, &static_cast<const SavedLevelData*>(p.object)->Levels);
        return;
      case ObjectKind::LevelDictionary:
        return Levels(p.id, *static_cast<const SavedLevelMap*>(p.object));
      case ObjectKind::StringComparer:
        return BeginClass(ClassId::StringComparer, p.id);
      case ObjectKind::LevelPairArray:
        return LevelPairs(p.id, *static_cast<const SavedLevelMap*>(p.object));
      case ObjectKind::SavedLevel:
        return Level(p.id, *static_cast<const SavedLevel*>(p.object));
      case ObjectKind::HouseList:
        return List(ClassId::HouseList, ObjectKind::HouseArray, p.id,
                    *static_cast<const std::vector<SavedHouse>*>(p.object));
      case ObjectKind::StoreList:
        return List(ClassId::StoreList, ObjectKind::StoreArray, p.id,
                    *static_cast<const std::vector<SavedStore>*>(p.object));
      case ObjectKind::GridList:
        return List(ClassId::GridList, ObjectKind::GridArray, p.id,
                    *static_cast<const std::vector<SavedGrid>*>(p.object));
      case ObjectKind::BoolList:
        return List(ClassId::BoolList, ObjectKind::BoolArray, p.id, *static_cast<const std::vector<bool>*>(p.object));
      case ObjectKind::HouseArray:
        return ClassArray(ObjectKind::SavedHouse, nrbf::kSavedHouseName, p.id,
                          *static_cast<const std::vector<SavedHouse>*>(p.object));
      case ObjectKind::StoreArray:
        return ClassArray(ObjectKind::SavedStore, nrbf::kSavedStoreName, p.id,
                          *static_cast<const std::vector<SavedStore>*>(p.object));
      case ObjectKind::GridArray:
        return ClassArray(ObjectKind::SavedGrid, nrbf::kSavedGridName, p.id,
                          *static_cast<const std::vector<SavedGrid>*>(p.object));
      case ObjectKind::BoolArray:
        return BoolArray(p.id, *static_cast<const std::vector<bool>*>(p.object));
      case ObjectKind::SavedHouse:
        return House(p.id, *static_cast<const SavedHouse*>(p.object));
      case ObjectKind::SavedStore:
        return Store(p.id, *static_cast<const SavedStore*>(p.object));
      case ObjectKind::SavedGrid:
        return Grid(p.id, *static_cast<const SavedGrid*>(p.object));
      case ObjectKind::Vector2DataType: {
        const auto& v = *static_cast<const Vector2DataType*>(p.object);
        BeginClass(ClassId::Vector2DataType, p.id);
        out_.Single(v.X);
        out_.Single(v.Y);
        return;
      }
      case ObjectKind::Vector3DataType:
        return Vector3(p.id, *static_cast<const Vector3DataType*>(p.object));
      case ObjectKind::QuaternionDataType: {
        const auto& q = *static_cast<const QuaternionDataType*>(p.object);
        BeginClass(ClassId::QuaternionDataType, p.id);
        out_.Single(q.X);
        out_.Single(q.Y);
        out_.Single(q.Z);
        out_.Single(q.W);
        return;
      }
    }
  }

  nrbf::NrbfWriter out_;
  std::vector<Pending> queue_;
  // The root is 1 and the library 2; every other object counts on from 3.
  std::int32_t nextId_ = 3;
  std::int32_t metadataIds_[nrbf::kClassCount] = {};
  std::unordered_map<std::string_view, std::int32_t> strings_;
};

}  // namespace

std::string WriteGameData(const GameData& data, std::string* error) {
  std::string fault = RecordCheck().Check(data);
  if (!fault.empty()) {
    if (error) *error = "cannot write the game data: " + fault;
    return {};
  }
  return GraphWriter().Write(data);
}

}  // namespace town
