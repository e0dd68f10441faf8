#include "board/spawner_colors.h"

#include <array>

namespace town {
namespace {

constexpr std::array<std::string_view, kSpawnerColorCount> kNames = {"BLUE",  "YELLOW", "PURPLE", "RED",  "GRAY",
                                                                     "GREEN", "ORANGE", "PINK",   "BROWN"};

}  // namespace

std::string_view SpawnerColorName(SpawnerColors color) {
  const auto index = static_cast<size_t>(color);
  return index < kNames.size() ? kNames[index] : "BLUE";
}

engine::Vec4 SpawnerColorValue(SpawnerColors color) {
  static const std::array<engine::Vec4, kSpawnerColorCount> kValues = {
      engine::Vec4(0.20f, 0.45f, 0.90f, 1.0f), engine::Vec4(0.95f, 0.85f, 0.20f, 1.0f),
      engine::Vec4(0.60f, 0.30f, 0.80f, 1.0f), engine::Vec4(0.90f, 0.25f, 0.25f, 1.0f),
      engine::Vec4(0.55f, 0.55f, 0.58f, 1.0f), engine::Vec4(0.30f, 0.75f, 0.35f, 1.0f),
      engine::Vec4(0.95f, 0.55f, 0.15f, 1.0f), engine::Vec4(0.95f, 0.55f, 0.75f, 1.0f),
      engine::Vec4(0.55f, 0.35f, 0.20f, 1.0f)};
  const auto index = static_cast<size_t>(color);
  return index < kValues.size() ? kValues[index] : kValues[0];
}

SpawnerColors StoreColor(StoreTypes kind) {
  switch (kind) {
    case StoreTypes::GROCERY:
      return SpawnerColors::BLUE;
    case StoreTypes::ELECTRONIC:
      return SpawnerColors::BROWN;
    case StoreTypes::CLOTHES:
      return SpawnerColors::ORANGE;
  }
  return SpawnerColors::BLUE;
}

}  // namespace town
