#pragma once
// SHA-256 of a text's bytes as 64 lowercase hexadecimal characters.
#include <string>
#include <string_view>

namespace town {

std::string Sha256Hex(std::string_view bytes);

}  // namespace town
