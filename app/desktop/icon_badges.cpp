#include "app/desktop/icon_badges.h"

#include <array>

namespace town {
namespace {

struct NamedBadge {
  std::string_view sprite;
  IconBadge badge;
};

// The store kinds keep one colour each wherever they show: the request over a
// house, the report's rows.
constexpr engine::Vec4 kGrocery{0.22f, 0.62f, 0.27f, 1.0f};
constexpr engine::Vec4 kElectronic{0.18f, 0.42f, 0.80f, 1.0f};
constexpr engine::Vec4 kClothes{0.68f, 0.30f, 0.72f, 1.0f};
constexpr engine::Vec4 kWarning{0.86f, 0.20f, 0.18f, 1.0f};
constexpr engine::Vec4 kAction{0.20f, 0.24f, 0.30f, 1.0f};
constexpr engine::Vec4 kConfirm{0.16f, 0.62f, 0.30f, 1.0f};
constexpr engine::Vec4 kMoney{0.93f, 0.68f, 0.12f, 1.0f};

constexpr std::array kBadges{
    NamedBadge{"NoRoad", {kWarning, "!"}},
    NamedBadge{"NoGrocery", {kGrocery, "G"}},
    NamedBadge{"NoElectronic", {kElectronic, "E"}},
    NamedBadge{"NoClothes", {kClothes, "C"}},
    NamedBadge{"StoreGrocery", {kGrocery, "G"}},
    NamedBadge{"StoreElectronic", {kElectronic, "E"}},
    NamedBadge{"StoreClothes", {kClothes, "C"}},
    NamedBadge{"Rotate", {kAction, "Turn"}},
    NamedBadge{"Move", {kAction, "Move"}},
    NamedBadge{"Delete", {kWarning, "X"}},
    NamedBadge{"Set", {kConfirm, "OK"}},
    NamedBadge{"Money", {kMoney, "$"}},
    NamedBadge{"NoStock", {kWarning, "0"}},
    NamedBadge{"MapView", {kAction, "Map"}},
    NamedBadge{"LeaveMapView", {kAction, "Back"}},
};

}  // namespace

const IconBadge* BadgeForSprite(std::string_view sprite) {
  for (const NamedBadge& named : kBadges)
    if (named.sprite == sprite) return &named.badge;
  return nullptr;
}

}  // namespace town
