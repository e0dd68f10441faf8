#pragma once
// The top of a widget tree. A screen-space canvas covers the screen and scales its
// layout from a reference resolution, so a panel authored for one phone fits
// another. A world-space canvas hangs at its object's world position as seen through
// a camera: the pop-ups above buildings follow the board as the camera pans and
// zooms, and hide when the point is behind the camera.
#include <cstdint>

#include "engine/object.h"
#include "engine/ui_part.h"
#include "engine/ui_rect.h"

namespace engine {

class Camera;

enum class CanvasMode : uint8_t { ScreenSpace, WorldSpace };

class UiCanvas : public UiPart {
 public:
  Kind PartKind() const override { return Kind::Canvas; }

  CanvasMode mode = CanvasMode::ScreenSpace;
  // Higher draws later (on top) and takes clicks first.
  int sortOrder = 0;

  // Screen space: the layout is authored at this resolution. The scale follows the
  // width (match 0), the height (match 1), or a blend taken in log space, so halving
  // one and doubling the other cancels out at match 0.5.
  Vec2 referenceResolution{1280.0f, 720.0f};
  float matchWidthOrHeight = 0.0f;

  // World space: the camera that sees the canvas (empty: the first camera on an
  // active object), and how many world units one canvas unit spans. The canvas's
  // own UiRect, if any, gives its size, the pivot that sits on the world point and
  // (anchored position) an offset from it in canvas units. A screen-space canvas
  // ignores its UiRect: it always covers the screen.
  Ref<Camera> camera;
  float worldScale = 0.05f;

  // Pixels per canvas unit of a screen-space canvas on a screen of this size.
  float ScaleFactor(const Vec2& screenSize) const;
  // The frame of the canvas itself; for world space it is empty when no camera
  // sees the point.
  UiFrame RootFrame(const Vec2& screenSize) const;
  // World space: whether the point is in front of the camera (always true for
  // screen space). A canvas behind the camera is neither drawn nor hit.
  bool InFrontOfCamera() const;
  // World space: distance of the point in front of the camera (0 for screen space);
  // farther pop-ups draw first.
  float Depth() const;
  // True for the outermost canvas of a tree; a canvas nested inside another is laid
  // out by its parent like any widget and only brings its own sort order.
  bool IsRoot() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UiSystem;
  Camera* ViewingCamera() const;
  uint64_t serial_ = 0;  // creation rank among canvases, set by UiSystem on first enable
};

}  // namespace engine
