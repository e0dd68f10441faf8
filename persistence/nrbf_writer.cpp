#include "persistence/nrbf_writer.h"

#include <bit>

namespace town::nrbf {

void NrbfWriter::Int32(std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  const char bytes[4] = {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF),
                         static_cast<char>((bits >> 16) & 0xFF), static_cast<char>(bits >> 24)};
  out_.append(bytes, 4);
}

void NrbfWriter::Single(float value) { Int32(static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(value))); }

void NrbfWriter::String(std::string_view utf8) {
  auto length = static_cast<std::uint32_t>(utf8.size());
  while (length >= 0x80) {
    Byte(static_cast<std::uint8_t>((length & 0x7F) | 0x80));
    length >>= 7;
  }
  Byte(static_cast<std::uint8_t>(length));
  out_.append(utf8);
}

void NrbfWriter::Header(std::int32_t rootId) {
  Code(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(kHeaderId);
  Int32(kMajorVersion);
  Int32(kMinorVersion);
}

void NrbfWriter::Library(std::int32_t libraryId, std::string_view name) {
  Code(RecordType::BinaryLibrary);
  Int32(libraryId);
  String(name);
}

void NrbfWriter::ClassWithId(std::int32_t objectId, std::int32_t metadataId) {
  Code(RecordType::ClassWithId);
  Int32(objectId);
  Int32(metadataId);
}

void NrbfWriter::ObjectString(std::int32_t objectId, std::string_view utf8) {
  Code(RecordType::BinaryObjectString);
  Int32(objectId);
  String(utf8);
}

void NrbfWriter::MemberReference(std::int32_t idRef) {
  Code(RecordType::MemberReference);
  Int32(idRef);
}

}  // namespace town::nrbf
