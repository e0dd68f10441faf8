#pragma once
// Reads the pieces of the binary object-graph format from a byte string, checking
// every read against the bytes that remain. A failed check throws NrbfError with the
// offset and what was wrong; the game-data reader turns it into an error text, so
// nothing outside the persistence layer ever sees the exception.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace town::nrbf {

class NrbfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NrbfReader {
 public:
  explicit NrbfReader(std::string_view bytes) : bytes_(bytes) {}

  std::size_t Offset() const { return offset_; }
  std::size_t Remaining() const { return bytes_.size() - offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }

  std::uint8_t Byte();
  std::int32_t Int32();
  float Single();  // any bit pattern; callers decide which values they accept
  // A length-prefixed string, viewed in place (valid as long as the input is).
  std::string_view String();

  [[noreturn]] void Fail(const std::string& what) const { FailAt(offset_, what); }
  [[noreturn]] static void FailAt(std::size_t offset, const std::string& what);

 private:
  void Need(std::size_t count, const char* what) const;

  std::string_view bytes_;
  std::size_t offset_ = 0;
};

}  // namespace town::nrbf
