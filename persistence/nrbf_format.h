#pragma once
// Constants of the binary object-graph format of the game-data file: the record
// type, member type and primitive type codes, each one byte in the stream.
#include <cstdint>

namespace town::nrbf {

enum class RecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
  MethodCall = 21,
  MethodReturn = 22,
};

// How a member (or an array item) is typed in a class record.
enum class BinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
  None = 0,  // not a code of the format: "no primitive" in our layouts
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

enum class BinaryArrayType : std::uint8_t {
  Single = 0,
  Jagged = 1,
  Rectangular = 2,
  SingleOffset = 3,
  JaggedOffset = 4,
  RectangularOffset = 5,
};

// The header's fixed fields: the root is object 1, the header id is -1, version 1.0.
inline constexpr std::int32_t kRootId = 1;
inline constexpr std::int32_t kHeaderId = -1;
inline constexpr std::int32_t kMajorVersion = 1;
inline constexpr std::int32_t kMinorVersion = 0;

// The longest length prefix: five bytes of seven bits, at most 2^31 - 1.
inline constexpr int kMaxLengthPrefixBytes = 5;

// Record sizes the reader uses to refuse counts the remaining bytes cannot hold.
inline constexpr std::uint32_t kMemberReferenceSize = 5;  // type byte + id
inline constexpr std::uint32_t kClassWithIdSize = 9;      // type byte + id + metadata id

const char* RecordTypeName(std::uint8_t code);  // "ClassWithId", or nullptr for an unknown code
const char* PrimitiveTypeName(PrimitiveType type);
const char* BinaryTypeName(BinaryType type);

}  // namespace town::nrbf
