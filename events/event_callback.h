#pragma once
// What a game event carries and how it is answered. A raise hands every receiver
// an array of boxed values; each channel promises its receivers what the array
// holds (the game-state channel: one GameState). A response is the list of
// callbacks bound to a listener, called with that array.
#include <any>
#include <vector>

#include "engine/event.h"

namespace town {

using ObjectArray = std::vector<std::any>;

using EventCallback = engine::Event<const ObjectArray&>;

}  // namespace town
