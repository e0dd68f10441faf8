#include "app/desktop/emoji_faces.h"

#include <array>
#include <utility>

#include "app/desktop/ui_shapes.h"

namespace town {
namespace {

using engine::Vec2;
using engine::Vec4;

constexpr std::array<std::pair<std::string_view, EmojiFace>, 2> kSprites{{
    {"Happy", EmojiFace::Happy},
    {"Unhappy", EmojiFace::Unhappy},
}};
constexpr std::array<std::pair<std::string_view, EmojiFace>, 2> kEmojiObjects{{
    {"EmojiAngry", EmojiFace::Angry},
    {"EmojiSad", EmojiFace::Sad},
}};

template <class Table>
std::optional<EmojiFace> Lookup(const Table& table, std::string_view name) {
  for (const auto& [known, face] : table)
    if (known == name) return face;
  return std::nullopt;
}

// The proportions, as shares of the face's radius, measured from its centre.
constexpr float kRim = 0.12f;          // the darker outline
constexpr float kEyeRadius = 0.13f;
constexpr Vec2 kEye{0.34f, 0.22f};     // the right eye; the left one mirrors it
constexpr float kMouthWidth = 0.10f;   // the thickness of the mouth's stroke
// A smile is the bottom of a circle round a point a little above the centre; a
// frown the top of a circle round a point well below it.
constexpr float kSmileRadius = 0.50f;
constexpr float kSmileCentreY = 0.05f;
constexpr float kFrownRadius = 0.42f;
constexpr float kFrownCentreY = -0.78f;
constexpr float kMouthTurns = 0.30f;   // the share of the circle the mouth sweeps

Vec4 Faded(const Vec4& colour, float alpha) { return {colour.r, colour.g, colour.b, colour.a * alpha}; }
Vec4 Darker(const Vec4& colour) { return {colour.r * 0.55f, colour.g * 0.55f, colour.b * 0.55f, colour.a}; }

void PaintMouth(ShapePainter& shapes, const Vec2& centre, float radius, bool smiling, const Vec4& ink) {
  const float r = (smiling ? kSmileRadius : kFrownRadius) * radius;
  const Vec2 about = centre + Vec2{0.0f, (smiling ? kSmileCentreY : kFrownCentreY) * radius};
  // Swept round six o'clock for a smile, round twelve o'clock for a frown.
  const float from = (smiling ? 0.5f : 0.0f) - kMouthTurns * 0.5f;
  shapes.FillArc(about, r + kMouthWidth * radius * 0.5f, r - kMouthWidth * radius * 0.5f, from, kMouthTurns, ink);
}

// Brows slanting down towards the nose: the face reads as angry even when small.
void PaintAngryBrows(ShapePainter& shapes, const Vec2& centre, float radius, const Vec4& ink) {
  for (const float side : {1.0f, -1.0f}) {
    const Vec2 inner = centre + Vec2{side * 0.10f, 0.36f} * radius;
    const Vec2 outer = centre + Vec2{side * 0.58f, 0.54f} * radius;
    const Vec2 thick{0.0f, 0.13f * radius};
    std::array<Vec2, 4> brow{inner, outer, outer + thick, inner + thick};
    // Anticlockwise on screen: the right brow runs inner to outer, the left one back.
    if (side < 0.0f) brow = {outer, inner, inner + thick, outer + thick};
    shapes.FillConvexPolygon(brow, ink);
  }
}

// A drop under the right eye: a disc with a point above it.
void PaintTear(ShapePainter& shapes, const Vec2& centre, float radius, float alpha) {
  const Vec4 water = Faded({0.72f, 0.90f, 1.0f, 1.0f}, alpha);
  const Vec2 drop = centre + Vec2{kEye.x + 0.08f, -0.06f} * radius;
  const float size = 0.11f * radius;
  shapes.FillArc(drop, size, 0.0f, 0.0f, 1.0f, water);
  const std::array<Vec2, 3> point{drop + Vec2{-size, 0.0f}, drop + Vec2{size, 0.0f}, drop + Vec2{0.0f, 2.2f * size}};
  shapes.FillConvexPolygon(point, water);
}

}  // namespace

std::optional<EmojiFace> FaceForSprite(std::string_view sprite) { return Lookup(kSprites, sprite); }

std::optional<EmojiFace> FaceForEmoji(std::string_view objectName) { return Lookup(kEmojiObjects, objectName); }

Vec4 FaceColour(EmojiFace face) {
  switch (face) {
    case EmojiFace::Happy: return {1.0f, 0.80f, 0.18f, 1.0f};
    case EmojiFace::Unhappy: return {0.97f, 0.58f, 0.16f, 1.0f};
    case EmojiFace::Sad: return {0.32f, 0.55f, 0.95f, 1.0f};
    case EmojiFace::Angry: return {0.92f, 0.26f, 0.12f, 1.0f};
  }
  return {1.0f, 1.0f, 1.0f, 1.0f};
}

void PaintEmojiFace(ShapePainter& shapes, EmojiFace face, const Vec2& centre, float radius, const Vec4& colour,
                    float alpha) {
  if (!(radius > 0.0f) || !(alpha > 0.0f)) return;
  const Vec4 skin = Faded(colour, alpha);
  const Vec4 ink = Faded(kFaceFeatureColour, alpha);
  shapes.FillArc(centre, radius, 0.0f, 0.0f, 1.0f, Faded(Darker(colour), alpha));
  shapes.FillArc(centre, radius * (1.0f - kRim), 0.0f, 0.0f, 1.0f, skin);
  for (const float side : {1.0f, -1.0f})
    shapes.FillArc(centre + Vec2{side * kEye.x, kEye.y} * radius, kEyeRadius * radius, 0.0f, 0.0f, 1.0f, ink);
  PaintMouth(shapes, centre, radius, face == EmojiFace::Happy, ink);
  if (face == EmojiFace::Angry) PaintAngryBrows(shapes, centre, radius, ink);
  if (face == EmojiFace::Sad) PaintTear(shapes, centre, radius, alpha);
}

}  // namespace town
