#pragma once
// The game's icons until it has pictures: each icon sprite name is a round badge of
// a colour that says what kind of thing it is, with a short text on it. A house
// asking for a store kind shows that kind's letter on the kind's colour, the no-road
// warning a red "!", a sale's money label a gold "$", the building pop-up's buttons
// and the map-view button what they do.
#include <string_view>

#include "engine/math.h"

namespace town {

struct IconBadge {
  engine::Vec4 colour;
  const char* text;  // a few characters of the UI font's glyphs
};

// The badge a sprite name stands for, or null when the name is no icon (panels,
// buttons and plain shapes keep their own look).
const IconBadge* BadgeForSprite(std::string_view sprite);

}  // namespace town
