#pragma once
// Frames the board in the part of the window the panels leave free. The level's
// camera was set up to show a stage on an upright phone; in a wide window its
// bottom rows (and the buildings on them) would stand under the tool bar or below
// the window's edge. The fit keeps the camera where the game puts it and changes
// only how it projects: a field of view wide enough for the board to fit between
// the tool bar and the top panels, and a viewport taller than the window, anchored
// at its bottom, which lifts the picture's middle into the free band. Screen points
// still count from the window's bottom left, so a tap's ray, the pop-ups and the
// pixels agree.
#include <span>

#include "engine/math.h"

namespace town {

// Pixels of the window, from its bottom edge, that no panel covers.
struct FreeBand {
  float bottom = 0.0f;
  float top = 0.0f;
};

// How the camera projects: pixels per unit of (right, up) over the distance ahead,
// and the window row (from the bottom) the view's middle falls on.
struct BoardProjection {
  float pixelScale = 0.0f;
  float middle = 0.0f;

  // The viewport, anchored at the window's bottom, whose middle is that row.
  int ViewportHeight() const;
  // Its vertical field of view, in degrees.
  float FieldOfView() const;
};

// The camera's view without the fit: `fieldOfView` across a `height` pixel window.
BoardProjection DesignedProjection(int height, float fieldOfView);
// From `a` (at 0) to `b` (at 1).
BoardProjection Between(const BoardProjection& a, const BoardProjection& b, float t);

// Pixels kept between the board and the band's and the window's edges.
inline constexpr float kBoardFitMargin = 8.0f;

// `board` are points of the board (its corners, at the ground and at the height of
// its buildings) as the camera sees them: (right, up) over the distance ahead. The
// result never shows the board larger than `fieldOfView` over a `width` x `height`
// window does, and is that view itself (DesignedProjection) when the band is empty
// or nothing of the board lies ahead.
BoardProjection FitBoardInBand(std::span<const engine::Vec2> board, int width, int height, FreeBand band,
                               float fieldOfView);

}  // namespace town
