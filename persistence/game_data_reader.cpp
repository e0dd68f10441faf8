#include "persistence/game_data_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <utility>
#include <vector>

#include "persistence/game_data_schema.h"
#include "persistence/nrbf_format.h"
#include "persistence/nrbf_reader.h"

namespace town {

namespace {

using nrbf::BinaryType;
using nrbf::ClassId;
using nrbf::NrbfReader;
using nrbf::ObjectKind;
using nrbf::PrimitiveType;
using nrbf::RecordType;

std::string Quote(std::string_view text) {
  // Names from a hostile file can be long or binary: show a short, printable prefix.
  std::string shown;
  for (char c : text.substr(0, 80)) shown += (c >= 0x20 && c < 0x7F) ? c : '?';
  if (text.size() > 80) shown += "...";
  return "'" + shown + "'";
}

std::string RecordName(std::uint8_t code) {
  const char* name = nrbf::RecordTypeName(code);
  return name ? std::string(name) : "unknown record type " + std::to_string(code);
}

// Reads the object graph breadth first, as the writer wrote it. Every object that a
// member refers to joins a queue with the place its value goes; the next record in
// the file must be the front of that queue. So each record is read straight into its
// final place, nothing is ever looked up by a name from the file, and the loop
// needs no recursion.
//
// Ids: every id the file introduces (a referred object, an inline text, enum value
// or pair) must be larger than all before it; only texts may be referred to again.
// That rules out repeated ids, shared objects and cycles without a table of ids.
//
// Memory: `owed_` counts the fewest bytes that the objects still waiting in the queue
// need. A count that could not fit in the remaining bytes is refused before anything
// is allocated, so memory stays proportional to the size of the file.
class GraphReader {
 public:
  explicit GraphReader(std::string_view bytes) : in_(bytes) {}

  GameData Read() {
    if (in_.AtEnd()) in_.Fail("the file is empty");
    Header();
    Library();
    GameData data;
    Root(data);
    while (next_ < queue_.size()) {
      const Pending p = queue_[next_++];
      owed_ -= nrbf::MinimumSize(p.kind);
      Object(p);
    }
    End();
    return data;
  }

 private:
  struct Pending {
    ObjectKind kind;
    std::int32_t id;
    void* target;
    std::int32_t count;  // an array's expected length, or the pair array's HashSize
    std::size_t referredAt;
  };
  // Which id a class record must carry: the root's, the one its referrer gave, or a
  // new one (values written inline).
  struct IdRule {
    const Pending* referred;
    bool root;
  };
  static constexpr IdRule kNewId{nullptr, false};
  static constexpr IdRule kRoot{nullptr, true};

  // --- the frame: header, library, root, end ---

  void Header() {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      NrbfReader::FailAt(at,
                         "not a game-data file: it starts with " + RecordName(code) + ", not a SerializedStreamHeader");
    const std::int32_t root = in_.Int32();
    const std::int32_t header = in_.Int32();
    const std::int32_t major = in_.Int32();
    const std::int32_t minor = in_.Int32();
    if (root != nrbf::kRootId) NrbfReader::FailAt(at, "header names root id " + std::to_string(root) + ", expected 1");
    if (header != nrbf::kHeaderId) NrbfReader::FailAt(at, "header id is " + std::to_string(header) + ", expected -1");
    if (major != nrbf::kMajorVersion || minor != nrbf::kMinorVersion)
      NrbfReader::FailAt(at,
                         "format version " + std::to_string(major) + "." + std::to_string(minor) + ", expected 1.0");
  }

  void Library() {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code != static_cast<std::uint8_t>(RecordType::BinaryLibrary))
      NrbfReader::FailAt(at, RecordName(code) + " where the game's BinaryLibrary record was expected");
    const std::int32_t id = in_.Int32();
    const std::string_view name = in_.String();
    if (id != nrbf::kLibraryId) NrbfReader::FailAt(at, "library id " + std::to_string(id) + ", expected 2");
    if (name != nrbf::kLibraryName) NrbfReader::FailAt(at, "library " + Quote(name) + " is not the game's library");
    lastId_ = nrbf::kLibraryId;
  }

  void Root(GameData& data) {
    ClassStart({ClassId::GameData}, kRoot);
    Refer(ObjectKind::SettingsData, &data.Settings, "Settings");
    Refer(ObjectKind::PlayerData, &data.Player, "Player");
    Refer(ObjectKind::SavedLevelData, &data.SavedLevelData, "SavedLevelData");
  }

  void End() {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code != static_cast<std::uint8_t>(RecordType::MessageEnd))
      NrbfReader::FailAt(at, RecordName(code) + " after the last object; expected MessageEnd");
    if (!in_.AtEnd()) in_.Fail(std::to_string(in_.Remaining()) + " trailing bytes after MessageEnd");
  }

  // --- class records ---

  // Reads the start of a class record (a full first record or a ClassWithId) of one
  // of the accepted classes and checks its id; returns which class it was.
  ClassId ClassStart(std::initializer_list<ClassId> accepted, IdRule rule) {
    const std::size_t at = in_.Offset();
    const ClassId expected = *accepted.begin();
    const std::string expectedName(nrbf::Layout(expected).name);
    const std::uint8_t code = in_.Byte();
    ClassId found = expected;
    std::int32_t id = 0;
    switch (static_cast<RecordType>(code)) {
      case RecordType::ClassWithId: {
        id = in_.Int32();
        const std::int32_t metadata = in_.Int32();
        found = ByMetadata(metadata, accepted, at, expectedName);
        break;
      }
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::SystemClassWithMembersAndTypes:
        id = in_.Int32();
        found = FirstRecord(code, accepted, at, expectedName, rule.root);
        break;
      default:
        Unexpected(at, code, "a " + Quote(expectedName) + " record", rule.referred);
    }
    CheckId(id, at, rule);
    std::int32_t& metadata = metadataIds_[static_cast<std::size_t>(found)];
    if (metadata == 0) metadata = id;
    return found;
  }

  // A record of the wrong type. When an object referred to earlier was due, say which:
  // a record that never comes is a dangling reference.
  [[noreturn]] static void Unexpected(std::size_t at, std::uint8_t code, const std::string& expected,
                                      const Pending* due) {
    if (!due) NrbfReader::FailAt(at, RecordName(code) + " where " + expected + " was expected");
    const std::string what = "id " + std::to_string(due->id) + " (" + std::string(nrbf::KindName(due->kind));
    const std::string from = "referred to at offset " + std::to_string(due->referredAt);
    if (code == static_cast<std::uint8_t>(RecordType::MessageEnd))
      NrbfReader::FailAt(at, "the objects end here, but " + what + ") " + from + " never came: a dangling reference");
    NrbfReader::FailAt(at, RecordName(code) + " where " + what + ", " + from + ") was due");
  }

  ClassId ByMetadata(std::int32_t metadata, std::initializer_list<ClassId> accepted, std::size_t at,
                     const std::string& expectedName) {
    for (ClassId c : accepted)
      if (metadata != 0 && metadataIds_[static_cast<std::size_t>(c)] == metadata) return c;
    for (std::size_t i = 0; i < nrbf::kClassCount; ++i)
      if (metadata != 0 && metadataIds_[i] == metadata)
        NrbfReader::FailAt(at, "ClassWithId names class " + Quote(nrbf::Layout(static_cast<ClassId>(i)).name) +
                                   " where " + Quote(expectedName) + " was expected");
    NrbfReader::FailAt(at, "ClassWithId refers to metadata id " + std::to_string(metadata) +
                               ", but no earlier record defines " + Quote(expectedName));
  }

  ClassId FirstRecord(std::uint8_t code, std::initializer_list<ClassId> accepted, std::size_t at,
                      const std::string& expectedName, bool isRoot) {
    const std::string_view name = in_.String();
    const std::size_t countAt = in_.Offset();
    const std::int32_t count = in_.Int32();
    const nrbf::ClassLayout* layout = nullptr;
    ClassId found = *accepted.begin();
    bool nameKnown = false;
    for (ClassId c : accepted) {
      const nrbf::ClassLayout& candidate = nrbf::Layout(c);
      if (candidate.name != name) continue;
      nameKnown = true;
      if (static_cast<std::int32_t>(candidate.members.size()) == count) {
        layout = &candidate;
        found = c;
      }
    }
    if (!nameKnown) {
      if (isRoot) NrbfReader::FailAt(at, "the root object is " + Quote(name) + ", not a GameData");
      NrbfReader::FailAt(at, "class " + Quote(name) + " where " + Quote(expectedName) + " was expected");
    }
    if (!layout)
      NrbfReader::FailAt(
          countAt, "class " + Quote(name) + " declares " + std::to_string(count) + " members, which is not its layout");
    const auto wanted =
        layout->system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes;
    if (code != static_cast<std::uint8_t>(wanted))
      NrbfReader::FailAt(
          at, "class " + Quote(name) + " must come in a " + RecordName(static_cast<std::uint8_t>(wanted)) + " record");
    if (metadataIds_[static_cast<std::size_t>(found)] != 0)
      NrbfReader::FailAt(
          at, "a second full record for class " + Quote(name) + "; later instances must be ClassWithId records");
    Members(*layout);
    return found;
  }

  // Member names, then member types, then their extra information, then the library.
  void Members(const nrbf::ClassLayout& layout) {
    const std::string cls = Quote(layout.name);
    for (const nrbf::MemberLayout& m : layout.members) {
      const std::size_t at = in_.Offset();
      const std::string_view name = in_.String();
      if (name != m.name)
        NrbfReader::FailAt(at, "member " + Quote(name) + " of " + cls + " where " + Quote(m.name) + " was expected");
    }
    for (const nrbf::MemberLayout& m : layout.members) {
      const std::size_t at = in_.Offset();
      const auto type = static_cast<BinaryType>(in_.Byte());
      if (type != m.type)
        NrbfReader::FailAt(at, "member " + Quote(m.name) + " of " + cls + " has member type " +
                                   nrbf::BinaryTypeName(type) + ", expected " + nrbf::BinaryTypeName(m.type));
    }
    for (const nrbf::MemberLayout& m : layout.members) {
      const std::size_t at = in_.Offset();
      switch (m.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
          const auto primitive = static_cast<PrimitiveType>(in_.Byte());
          if (primitive != m.primitive)
            NrbfReader::FailAt(at, "member " + Quote(m.name) + " of " + cls + " is " +
                                       nrbf::PrimitiveTypeName(primitive) + ", expected " +
                                       nrbf::PrimitiveTypeName(m.primitive));
          break;
        }
        case BinaryType::SystemClass:
        case BinaryType::Class: {
          const std::string_view type = in_.String();
          if (type != m.typeName)
            NrbfReader::FailAt(at, "member " + Quote(m.name) + " of " + cls + " has type " + Quote(type) +
                                       ", expected " + Quote(m.typeName));
          if (m.type == BinaryType::Class) LibraryId();
          break;
        }
        default:
          break;  // strings carry no extra information
      }
    }
    if (!layout.system) LibraryId();
  }

  void LibraryId() {
    const std::size_t at = in_.Offset();
    const std::int32_t library = in_.Int32();
    if (library != nrbf::kLibraryId)
      NrbfReader::FailAt(at, "library id " + std::to_string(library) + ", expected the game's library 2");
  }

  void CheckId(std::int32_t id, std::size_t at, IdRule rule) {
    if (rule.root) {
      if (id != nrbf::kRootId)
        NrbfReader::FailAt(at, "the root object has id " + std::to_string(id) + ", but the header names 1");
      return;
    }
    if (rule.referred) {
      const Pending& p = *rule.referred;
      if (id == p.id) return;
      if (id < p.id)
        NrbfReader::FailAt(at, "id " + std::to_string(id) + " is repeated; id " + std::to_string(p.id) + " (" +
                                   std::string(nrbf::KindName(p.kind)) + ") was due");
      NrbfReader::FailAt(at, "record id " + std::to_string(id) + " where id " + std::to_string(p.id) + " (" +
                                 std::string(nrbf::KindName(p.kind)) + ", referred to at offset " +
                                 std::to_string(p.referredAt) + ") was due");
    }
    NewId(id, at);
  }

  void NewId(std::int32_t id, std::size_t at) {
    if (id <= lastId_)
      NrbfReader::FailAt(at, "id " + std::to_string(id) + " is not new (the last id was " + std::to_string(lastId_) +
                                 "): a repeated id");
    lastId_ = id;
  }

  // --- member values ---

  bool Bool(const char* member) {
    const std::size_t at = in_.Offset();
    const std::uint8_t value = in_.Byte();
    if (value > 1)
      NrbfReader::FailAt(at, "member '" + std::string(member) + "' holds " + std::to_string(value) + ", not a bool");
    return value == 1;
  }

  float Float(const char* member) {
    const std::size_t at = in_.Offset();
    const float value = in_.Single();
    if (!std::isfinite(value)) NrbfReader::FailAt(at, "member '" + std::string(member) + "' is not a finite number");
    return value;
  }

  template <class E>
  E Enum(ClassId cls, std::uint8_t count) {
    ClassStart({cls}, kNewId);
    const std::size_t at = in_.Offset();
    const std::uint8_t value = in_.Byte();
    if (value >= count)
      NrbfReader::FailAt(at, Quote(nrbf::Layout(cls).name) + " value " + std::to_string(value) +
                                 " is out of range (0 to " + std::to_string(count - 1) + ")");
    return static_cast<E>(value);
  }

  // A text: inline at its first use, a reference to that record after.
  void Text(std::string& out, const char* member) {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code == static_cast<std::uint8_t>(RecordType::BinaryObjectString)) {
      const std::int32_t id = in_.Int32();
      NewId(id, at);
      const std::string_view text = in_.String();
      strings_.emplace_back(id, text);
      out.assign(text);
      return;
    }
    if (code == static_cast<std::uint8_t>(RecordType::MemberReference)) {
      const std::int32_t id = in_.Int32();
      // Text ids grow with the file, so the list is sorted by id.
      auto it = std::lower_bound(strings_.begin(), strings_.end(), id,
                                 [](const auto& entry, std::int32_t wanted) { return entry.first < wanted; });
      if (it == strings_.end() || it->first != id)
        NrbfReader::FailAt(at, "member '" + std::string(member) + "' refers to id " + std::to_string(id) +
                                   ", which is not a text that came before");
      out.assign(it->second);
      return;
    }
    if (code == static_cast<std::uint8_t>(RecordType::ObjectNull))
      NrbfReader::FailAt(at, "member '" + std::string(member) + "' is null; texts here are never null");
    NrbfReader::FailAt(at, RecordName(code) + " where the text '" + std::string(member) + "' was expected");
  }

  // A member that refers to an object: the object joins the queue.
  void Refer(ObjectKind kind, void* target, const char* member, std::int32_t count = 0) {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code == static_cast<std::uint8_t>(RecordType::ObjectNull))
      NrbfReader::FailAt(
          at, "member '" + std::string(member) + "' is null; it must refer to a " + std::string(nrbf::KindName(kind)));
    if (code != static_cast<std::uint8_t>(RecordType::MemberReference))
      NrbfReader::FailAt(at, RecordName(code) + " where a reference to a " + std::string(nrbf::KindName(kind)) + " ('" +
                                 member + "') was expected");
    const std::int32_t id = in_.Int32();
    if (id <= lastId_)
      NrbfReader::FailAt(at, "member '" + std::string(member) + "' refers back to id " + std::to_string(id) +
                                 ": objects are never shared, so this is a repeated id or a cycle");
    lastId_ = id;
    queue_.push_back({kind, id, target, count, at});
    owed_ += nrbf::MinimumSize(kind);
    if (owed_ > in_.Remaining())
      NrbfReader::FailAt(at, "the file ends before the objects it still refers to: it is truncated");
  }

  // Refuses `count` items of at least `each` bytes when the rest of the file cannot
  // hold them beside what the queue already waits for.
  void CheckRoom(std::int64_t count, std::uint64_t each, std::size_t at) {
    const std::uint64_t need = static_cast<std::uint64_t>(count) * each;
    if (need > in_.Remaining() || owed_ + need > in_.Remaining())
      NrbfReader::FailAt(at, "array of " + std::to_string(count) + " items cannot fit in the " +
                                 std::to_string(in_.Remaining()) +
                                 " bytes left: the count is corrupt or the file is truncated");
  }

  static void CheckLength(std::int32_t length, const Pending& p, std::size_t at) {
    if (length < 0) NrbfReader::FailAt(at, "array length " + std::to_string(length) + " is negative");
    if (p.count > length)
      NrbfReader::FailAt(
          at, "list _size " + std::to_string(p.count) + " is beyond its array of " + std::to_string(length) + " items");
    if (p.count < length)
      NrbfReader::FailAt(at, "array of " + std::to_string(length) + " items holds more than its list's _size " +
                                 std::to_string(p.count));
  }

  // A BinaryArray head: single dimension, items of one class. Returns the length.
  std::int32_t ArrayStart(const Pending& p, BinaryType itemType, std::string_view itemName) {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code != static_cast<std::uint8_t>(RecordType::BinaryArray)) Unexpected(at, code, "a BinaryArray", &p);
    CheckId(in_.Int32(), at, IdRule{&p, false});
    const std::uint8_t shape = in_.Byte();
    const std::int32_t rank = in_.Int32();
    if (shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) || rank != 1)
      NrbfReader::FailAt(at, "array is not single-dimensional (kind " + std::to_string(shape) + ", rank " +
                                 std::to_string(rank) + ")");
    const std::size_t lengthAt = in_.Offset();
    const std::int32_t length = in_.Int32();
    const std::size_t typeAt = in_.Offset();
    const auto type = static_cast<BinaryType>(in_.Byte());
    if (type != itemType)
      NrbfReader::FailAt(typeAt, std::string("array items are ") + nrbf::BinaryTypeName(type) + ", expected " +
                                     nrbf::BinaryTypeName(itemType));
    const std::string_view name = in_.String();
    if (name != itemName)
      NrbfReader::FailAt(typeAt, "array items are " + Quote(name) + ", expected " + Quote(itemName));
    if (type == BinaryType::Class) LibraryId();
    if (length < 0) NrbfReader::FailAt(lengthAt, "array length " + std::to_string(length) + " is negative");
    return length;
  }

  template <class T>
  void ClassArray(const Pending& p, std::string_view itemName, ObjectKind itemKind) {
    const std::size_t at = in_.Offset();
    const std::int32_t length = ArrayStart(p, BinaryType::Class, itemName);
    CheckLength(length, p, at);
    CheckRoom(length, nrbf::kMemberReferenceSize + nrbf::MinimumSize(itemKind), at);
    auto& items = *static_cast<std::vector<T>*>(p.target);
    items.resize(static_cast<std::size_t>(length));
    for (T& item : items) Refer(itemKind, &item, "array item");
  }

  void BoolArray(const Pending& p) {
    const std::size_t at = in_.Offset();
    const std::uint8_t code = in_.Byte();
    if (code != static_cast<std::uint8_t>(RecordType::ArraySinglePrimitive))
      Unexpected(at, code, "an ArraySinglePrimitive", &p);
    CheckId(in_.Int32(), at, IdRule{&p, false});
    const std::int32_t length = in_.Int32();
    const std::size_t typeAt = in_.Offset();
    const auto type = static_cast<PrimitiveType>(in_.Byte());
    if (type != PrimitiveType::Boolean)
      NrbfReader::FailAt(typeAt,
                         std::string("array items are ") + nrbf::PrimitiveTypeName(type) + ", expected Boolean");
    CheckLength(length, p, at);
    CheckRoom(length, 1, at);
    auto& items = *static_cast<std::vector<bool>*>(p.target);
    items.reserve(static_cast<std::size_t>(length));
    for (std::int32_t i = 0; i < length; ++i) items.push_back(Bool("array item"));
  }

  void List(const Pending& p, ClassId cls, ObjectKind arrayKind) {
    ClassStart({cls}, IdRule{&p, false});
    Refer(arrayKind, p.target, "_items");
    const std::size_t at = in_.Offset();
    const std::int32_t size = in_.Int32();
    if (size < 0) NrbfReader::FailAt(at, "list _size " + std::to_string(size) + " is negative");
    queue_.back().count = size;  // the array just referred to must hold exactly this many
    in_.Int32();                 // _version: how often the list changed, of no use here
  }

  void Levels(const Pending& p) {
    const ClassId cls = ClassStart({ClassId::LevelDictionary, ClassId::EmptyLevelDictionary}, IdRule{&p, false});
    in_.Int32();  // Version: how often the map changed, of no use here
    Refer(ObjectKind::StringComparer, nullptr, "Comparer");
    const std::size_t at = in_.Offset();
    const std::int32_t hashSize = in_.Int32();
    if (hashSize < 0) NrbfReader::FailAt(at, "HashSize " + std::to_string(hashSize) + " is negative");
    if (cls == ClassId::LevelDictionary) Refer(ObjectKind::LevelPairArray, p.target, "KeyValuePairs", hashSize);
  }

  void LevelPairs(const Pending& p) {
    const std::size_t at = in_.Offset();
    const std::int32_t length = ArrayStart(p, BinaryType::SystemClass, nrbf::LevelPairName());
    if (length == 0) NrbfReader::FailAt(at, "KeyValuePairs is present but empty; an empty map has no pairs member");
    if (length > p.count)
      NrbfReader::FailAt(at, "the map's HashSize " + std::to_string(p.count) + " is smaller than its " +
                                 std::to_string(length) + " pairs");
    CheckRoom(length, nrbf::MinimumInstanceSize(ClassId::LevelPair) + nrbf::MinimumSize(ObjectKind::SavedLevel), at);
    std::vector<SavedLevelMap::Entry> entries(static_cast<std::size_t>(length));
    std::unordered_set<std::string_view> keys;
    for (auto& [key, level] : entries) {
      ClassStart({ClassId::LevelPair}, kNewId);
      const std::size_t keyAt = in_.Offset();
      Text(key, "key");
      if (!nrbf::IsLevelKey(key))
        NrbfReader::FailAt(keyAt, "map key " + Quote(key) + " is not \"Level\" followed by digits");
      if (!keys.insert(key).second) NrbfReader::FailAt(keyAt, "map key " + Quote(key) + " appears twice");
      Refer(ObjectKind::SavedLevel, &level, "value");
    }
    // Moving the vector keeps its storage, so the queued levels still point at their places.
    *static_cast<SavedLevelMap*>(p.target) = SavedLevelMap(std::move(entries));
  }

  void Vector3(const Pending& p) {
    auto& v = *static_cast<Vector3DataType*>(p.target);
    ClassStart({ClassId::Vector3DataType}, IdRule{&p, false});
    v.X = Float("X");
    v.Y = Float("Y");
    v.Z = Float("Z");
  }

  void Level(const Pending& p) {
    auto& l = *static_cast<SavedLevel*>(p.target);
    ClassStart({ClassId::SavedLevel}, IdRule{&p, false});
    l.LevelId = in_.Int32();
    Refer(ObjectKind::HouseList, &l.Houses, "Houses");
    Refer(ObjectKind::HouseList, &l.Streets, "Streets");
    Refer(ObjectKind::StoreList, &l.Stores, "Stores");
    Refer(ObjectKind::GridList, &l.Grids, "Grids");
    Text(l.CurrentStateName, "CurrentStateName");
    for (std::int32_t* value : {&l.CurrentMoney, &l.MinCost, &l.MaxCost, &l.BarrowCost, &l.CurrentDay, &l.MaxDay,
                                &l.RoadCount, &l.RoadBuyCount, &l.DeleteCount, &l.GroceriesCount, &l.ElectronicsCount,
                                &l.ClothesCount, &l.CurrentHouseCount})
      *value = in_.Int32();
    l.CurrenFillBarCount = Float("CurrenFillBarCount");
  }

  void House(const Pending& p) {
    auto& h = *static_cast<SavedHouse*>(p.target);
    ClassStart({ClassId::SavedHouse}, IdRule{&p, false});
    h.IsUserCreateThis = Bool("IsUserCreateThis");
    Refer(ObjectKind::Vector3DataType, &h.PositionOnGrid, "PositionOnGrid");
    Refer(ObjectKind::Vector3DataType, &h.HalfWayPositionOnGrid, "HalfWayPositionOnGrid");
    Refer(ObjectKind::Vector3DataType, &h.HalfWayOffset, "HalfWayOffset");
    Refer(ObjectKind::Vector3DataType, &h.Position, "Position");
    Refer(ObjectKind::QuaternionDataType, &h.Rotation, "Rotation");
    Text(h.HouseId, "HouseId");
  }

  void Store(const Pending& p) {
    auto& s = *static_cast<SavedStore*>(p.target);
    ClassStart({ClassId::SavedStore}, IdRule{&p, false});
    Refer(ObjectKind::Vector3DataType, &s.PositionOnGrid, "PositionOnGrid");
    Refer(ObjectKind::Vector3DataType, &s.HalfWayPositionOnGrid, "HalfWayPositionOnGrid");
    Refer(ObjectKind::Vector3DataType, &s.Position, "Position");
    Refer(ObjectKind::QuaternionDataType, &s.Rotation, "Rotation");
    Refer(ObjectKind::Vector3DataType, &s.HalfWayPosition, "HalfWayPosition");
    s.StoreType = Enum<StoreTypes>(ClassId::StoreTypes, kStoreTypesCount);
    for (std::int32_t* value :
         {&s.StoreLevel, &s.StoreStockLevel, &s.StoreSpeedLevel, &s.StoreEarningLevel, &s.StockCount})
      *value = in_.Int32();
    Text(s.StoreName, "StoreName");
  }

  void Grid(const Pending& p) {
    auto& g = *static_cast<SavedGrid*>(p.target);
    ClassStart({ClassId::SavedGrid}, IdRule{&p, false});
    Refer(ObjectKind::Vector2DataType, &g.GridRowColumn, "GridRowColumn");
    Refer(ObjectKind::BoolList, &g.SplineIndexes, "SplineIndexes");
    Refer(ObjectKind::BoolList, &g.CornerSplineIndexes, "CornerSplineIndexes");
    g.OccupiedType = Enum<GridOccuiedTypes>(ClassId::GridOccuiedTypes, kGridOccuiedTypesCount);
    g.RoadType = Enum<RoadTypeEnum>(ClassId::RoadTypeEnum, kRoadTypeEnumCount);
    g.EnterPoint = Enum<PointType>(ClassId::PointType, kPointTypeCount);
    g.ExitPoint = Enum<PointType>(ClassId::PointType, kPointTypeCount);
    g.NodeExitPoint = Enum<PointType>(ClassId::PointType, kPointTypeCount);
    g.AvailableForSpawn = Bool("AvailableForSpawn");
  }

  void Object(const Pending& p) {
    switch (p.kind) {
      case ObjectKind::SettingsData: {
        auto& s = *static_cast<SettingsData*>(p.target);
        ClassStart({ClassId::SettingsData}, IdRule{&p, false});
        s.Sounds = Bool("Sounds");
        s.Vibration = Bool("Vibration");
        s.CameraMoveMin = Float("CameraMoveMin");
        s.CameraMoveMax = Float("CameraMoveMax");
        return;
      }
      case ObjectKind::PlayerData:
        ClassStart({ClassId::PlayerData}, IdRule{&p, false});
        static_cast<PlayerData*>(p.target)->Money = in_.Int32();
        return;
      case ObjectKind::SavedLevelData:
        ClassStart({ClassId::SavedLevelData}, IdRule{&p, false});
        Refer(ObjectKind::LevelDictionary, &static_cast<SavedLevelData*>(p.target)->Levels, "Levels");
        return;
      case ObjectKind::LevelDictionary:
        return Levels(p);
      case ObjectKind::StringComparer:
        ClassStart({ClassId::StringComparer}, IdRule{&p, false});
        return;
      case ObjectKind::LevelPairArray:
        return LevelPairs(p);
      case ObjectKind::SavedLevel:
        return Level(p);
      case ObjectKind::HouseList:
        return List(p, ClassId::HouseList, ObjectKind::HouseArray);
      case ObjectKind::StoreList:
        return List(p, ClassId::StoreList, ObjectKind::StoreArray);
      case ObjectKind::GridList:
        return List(p, ClassId::GridList, ObjectKind::GridArray);
      case ObjectKind::BoolList:
        return List(p, ClassId::BoolList, ObjectKind::BoolArray);
      case ObjectKind::HouseArray:
        return ClassArray<SavedHouse>(p, nrbf::kSavedHouseName, ObjectKind::SavedHouse);
      case ObjectKind::StoreArray:
        return ClassArray<SavedStore>(p, nrbf::kSavedStoreName, ObjectKind::SavedStore);
      case ObjectKind::GridArray:
        return ClassArray<SavedGrid>(p, nrbf::kSavedGridName, ObjectKind::SavedGrid);
      case ObjectKind::BoolArray:
        return BoolArray(p);
      case ObjectKind::SavedHouse:
        return House(p);
      case ObjectKind::SavedStore:
        return Store(p);
      case ObjectKind::SavedGrid:
        return Grid(p);
      case ObjectKind::Vector2DataType: {
        auto& v = *static_cast<Vector2DataType*>(p.target);
        ClassStart({ClassId::Vector2DataType}, IdRule{&p, false});
        v.X = Float("X");
        v.Y = Float("Y");
        return;
      }
      case ObjectKind::Vector3DataType:
        return Vector3(p);
      case ObjectKind::QuaternionDataType: {
        auto& q = *static_cast<QuaternionDataType*>(p.target);
        ClassStart({ClassId::QuaternionDataType}, IdRule{&p, false});
        q.X = Float("X");
        q.Y = Float("Y");
        q.Z = Float("Z");
        q.W = Float("W");
        return;
      }
    }
  }

  NrbfReader in_;
  std::vector<Pending> queue_;
  std::size_t next_ = 0;
  std::uint64_t owed_ = 0;
  std::int32_t lastId_ = 0;
  std::int32_t metadataIds_[nrbf::kClassCount] = {};
  std::vector<std::pair<std::int32_t, std::string_view>> strings_;
};

}  // namespace

std::optional<GameData> ReadGameData(std::string_view bytes, std::string* error) {
  try {
    return GraphReader(bytes).Read();
  } catch (const nrbf::NrbfError& e) {
    if (error) *error = e.what();
  } catch (const std::bad_alloc&) {
    // Counts are checked against the file before anything is allocated, so this only
    // happens when the machine itself is out of memory.
    if (error) *error = "out of memory while reading the game data";
  }
  return std::nullopt;
}

}  // namespace town
