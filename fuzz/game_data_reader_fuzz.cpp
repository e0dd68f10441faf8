// libFuzzer target for the game-data reader: any bytes must be refused with a
// message or read into a record that the writer writes and the reader reads back to
// the same record. Crashes, leaks and sanitizer reports are the findings.
// Built and run by scripts/fuzz.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/game_data_reader.h"
#include "persistence/game_data_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const std::optional<town::GameData> read = town::ReadGameData(bytes, &error);
  if (!read) {
    if (error.empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  const std::string again = town::WriteGameData(*read, &error);
  if (again.empty()) __builtin_trap();  // accepted a record the writer refuses
  const std::optional<town::GameData> back = town::ReadGameData(again);
  if (!back || !(*back == *read)) __builtin_trap();
  return 0;
}
