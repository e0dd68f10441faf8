#pragma once
// The vehicles' shown emojis as faces on the screen. In the scene an emoji is a
// sphere floating over its vehicle; from the gameplay camera that sphere is a few
// pixels across, too small for a mood to read. So each shown emoji is painted as its
// face (emoji_faces.h) in the UI pass, over its sphere: as large as the sphere looks,
// never smaller than a readable size, in the sphere's colour. The UI's own panels
// are painted after it, so they stay on top.

namespace engine {
class Camera;
class Scene;
}  // namespace engine

namespace town {

class ShapePainter;

// A face never shrinks below this share of the screen's shorter side in radius:
// about fourteen pixels at 720.
inline constexpr float kMinEmojiRadiusShare = 0.02f;

// Paints a face over every shown emoji of `scene` as `camera` sees it on a
// `width` x `height` pixel screen.
void PaintShownEmojis(const engine::Scene& scene, const engine::Camera& camera, int width, int height,
                      ShapePainter& shapes);

}  // namespace town
