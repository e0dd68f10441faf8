#pragma once
// Where the shipped level files lie, for the tests that read them.
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/io.h"

namespace town::testing {

inline std::filesystem::path ShippedLevelsFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "levels";
}

inline nlohmann::json ShippedLevelDocument(const char* file) {
  const auto text = engine::ReadFile(ShippedLevelsFolder() / file);
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

}  // namespace town::testing
