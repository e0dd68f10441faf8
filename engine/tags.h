#pragma once
// Object tags by number. Every distinct tag text is stored once and known by a small
// number for the life of the process: an object holds the number, and the physics
// world hands it out with each ray hit, so a caller can tell what it hit without
// reading the object (on a big board, a read from memory for every hit).
//
// The numbers follow the order in which tags are first seen; nothing in play depends
// on them. Used from the game's thread only, like the scene itself.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

using TagId = uint32_t;

// The tag of an object nobody tagged.
inline constexpr TagId kUntagged = 0;
inline constexpr std::string_view kUntaggedName = "Untagged";

// The number of this tag text, given it on first sight.
TagId InternTag(std::string_view tag);
// The text of a number InternTag gave; the reference stays valid for good. A number
// it never gave reads as "Untagged".
const std::string& TagName(TagId tag);

}  // namespace engine
