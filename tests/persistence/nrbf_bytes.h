#pragma once
// Builds expected file bytes from readable pieces, straight from the published
// format: record type bytes, little-endian ids, length-prefixed strings. The golden
// tests spell out whole files with it instead of trusting the writer's output.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace town::test {

class Bytes {
 public:
  Bytes& U8(std::uint8_t value) {
    bytes_.push_back(static_cast<char>(value));
    return *this;
  }
  Bytes& I32(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>(bits >> shift));
    return *this;
  }
  Bytes& F32(float value) { return I32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))); }
  // Length in 7-bit groups, low first, high bit set on every byte but the last.
  Bytes& Str(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      U8(part);
    } while (length != 0);
    bytes_.append(text);
    return *this;
  }
  Bytes& Add(const Bytes& more) {
    bytes_.append(more.bytes_);
    return *this;
  }
  const std::string& str() const { return bytes_; }

 private:
  std::string bytes_;
};

// Record type codes.
inline constexpr std::uint8_t kHeader = 0, kClassWithId = 1, kSystemClass = 4, kClass = 5, kObjectString = 6,
                              kBinaryArray = 7, kReference = 9, kNull = 10, kEnd = 11, kLibrary = 12,
                              kPrimitiveArray = 15;
// Member type codes.
inline constexpr std::uint8_t kPrimitiveMember = 0, kStringMember = 1, kSystemClassMember = 3, kClassMember = 4,
                              kPrimitiveArrayMember = 7;
// Primitive type codes.
inline constexpr std::uint8_t kBoolean = 1, kByte = 2, kInt32 = 8, kSingle = 11;

inline constexpr std::string_view kGameLibrary = "Townlink, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// One member of a class record: its name, member type and the extra type bytes.
struct Member {
  std::string_view name;
  std::uint8_t type;
  Bytes info;
};
inline Member Prim(std::string_view name, std::uint8_t primitive) {
  return {name, kPrimitiveMember, Bytes().U8(primitive)};
}
inline Member Text(std::string_view name) { return {name, kStringMember, Bytes()}; }
inline Member Sys(std::string_view name, std::string_view type) {
  return {name, kSystemClassMember, Bytes().Str(type)};
}
inline Member Cls(std::string_view name, std::string_view type) {
  return {name, kClassMember, Bytes().Str(type).I32(2)};
}

inline Bytes Header() { return Bytes().U8(kHeader).I32(1).I32(-1).I32(1).I32(0); }
inline Bytes Library() { return Bytes().U8(kLibrary).I32(2).Str(kGameLibrary); }
inline Bytes End() { return Bytes().U8(kEnd); }
inline Bytes Ref(std::int32_t id) { return Bytes().U8(kReference).I32(id); }
inline Bytes ObjString(std::int32_t id, std::string_view text) { return Bytes().U8(kObjectString).I32(id).Str(text); }
inline Bytes WithId(std::int32_t id, std::int32_t metadata) { return Bytes().U8(kClassWithId).I32(id).I32(metadata); }

// A first-instance class record: ClassInfo, then member types, then their extra
// information, then (for the game's own classes) the library id 2.
inline Bytes FullClass(std::uint8_t record, std::int32_t id, std::string_view name,
                       std::initializer_list<Member> members) {
  Bytes b;
  b.U8(record).I32(id).Str(name).I32(static_cast<std::int32_t>(members.size()));
  for (const Member& m : members) b.Str(m.name);
  for (const Member& m : members) b.U8(m.type);
  for (const Member& m : members) b.Add(m.info);
  if (record == kClass) b.I32(2);
  return b;
}
inline Bytes GameClass(std::int32_t id, std::string_view name, std::initializer_list<Member> members) {
  return FullClass(kClass, id, name, members);
}
inline Bytes SystemClass(std::int32_t id, std::string_view name, std::initializer_list<Member> members) {
  return FullClass(kSystemClass, id, name, members);
}
// A single-dimension BinaryArray of one of the game's classes.
inline Bytes ClassArray(std::int32_t id, std::int32_t length, std::string_view item) {
  return Bytes().U8(kBinaryArray).I32(id).U8(0).I32(1).I32(length).U8(kClassMember).Str(item).I32(2);
}
inline Bytes BoolArray(std::int32_t id, std::initializer_list<bool> items) {
  Bytes b;
  b.U8(kPrimitiveArray).I32(id).I32(static_cast<std::int32_t>(items.size())).U8(kBoolean);
  for (bool item : items) b.U8(item ? 1 : 0);
  return b;
}

}  // namespace town::test
