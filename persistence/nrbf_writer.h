#pragma once
// Appends the pieces of the binary object-graph format to a byte string: little-
// endian numbers, length-prefixed UTF-8 strings and the fixed-shape records. It
// knows nothing of the game's classes; the game-data writer decides what to write.
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/nrbf_format.h"

namespace town::nrbf {

class NrbfWriter {
 public:
  void Reserve(std::size_t bytes) { out_.reserve(bytes); }
  std::string Take() { return std::move(out_); }

  // Values.
  void Byte(std::uint8_t value) { out_.push_back(static_cast<char>(value)); }
  void Code(RecordType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Code(BinaryType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Code(PrimitiveType type) { Byte(static_cast<std::uint8_t>(type)); }
  void Boolean(bool value) { Byte(value ? 1 : 0); }
  void Int32(std::int32_t value);
  void Single(float value);
  // A length-prefixed string: its UTF-8 byte count in 7-bit groups, low group first,
  // the high bit of each byte saying another follows; then the bytes.
  void String(std::string_view utf8);
  void Raw(std::string_view bytes) { out_.append(bytes); }

  // Records with a fixed shape.
  void Header(std::int32_t rootId);
  void Library(std::int32_t libraryId, std::string_view name);
  void ClassWithId(std::int32_t objectId, std::int32_t metadataId);
  void ObjectString(std::int32_t objectId, std::string_view utf8);
  void MemberReference(std::int32_t idRef);
  void MessageEnd() { Code(RecordType::MessageEnd); }

 private:
  std::string out_;
};

}  // namespace town::nrbf
