#pragma once
// The game's moods as faces drawn from shapes: a round face of the mood's colour
// with a darker rim, eyes and a mouth, and for the angry one brows drawn down to the
// nose, for the sad one a tear. They read at a glance from fifteen pixels across,
// over a stuck car on the board as on the happiness labels that rise from it.
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace town {

class ShapePainter;

enum class EmojiFace { Happy, Unhappy, Sad, Angry };

// The face a UI sprite name stands for: the happiness labels' "Happy" and
// "Unhappy". Empty for any other name.
std::optional<EmojiFace> FaceForSprite(std::string_view sprite);
// The face a vehicle's emoji object shows, by the object's name ("EmojiAngry",
// "EmojiSad"). Empty for any other object.
std::optional<EmojiFace> FaceForEmoji(std::string_view objectName);

// The face's own colour, for faces whose image gives none (the sprites are white).
engine::Vec4 FaceColour(EmojiFace face);
// The eyes', brows' and mouth's colour: dark on every face colour.
inline constexpr engine::Vec4 kFaceFeatureColour{0.22f, 0.12f, 0.06f, 1.0f};

// Paints the face of `radius` pixels centred on `centre` (y up), its disc in
// `colour`; `alpha` fades the whole face.
void PaintEmojiFace(ShapePainter& shapes, EmojiFace face, const engine::Vec2& centre, float radius,
                    const engine::Vec4& colour, float alpha);

}  // namespace town
