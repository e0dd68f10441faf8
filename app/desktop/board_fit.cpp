#include "app/desktop/board_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace town {

BoardProjection FitBoardInBand(std::span<const engine::Vec2> board, int width, int height, FreeBand band,
                               float fieldOfView) {
  const BoardProjection unchanged = DesignedProjection(height, fieldOfView);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const float room = band.top - band.bottom - 2.0f * kBoardFitMargin;
  if (board.empty() || width <= 0 || height <= 0 || !(room > 0.0f) || !(fieldOfView > 0.0f)) return unchanged;
  engine::Vec2 low{std::numeric_limits<float>::max()}, high{std::numeric_limits<float>::lowest()};
  for (const engine::Vec2& p : board) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  if (!std::isfinite(low.x + low.y + high.x + high.y)) return unchanged;

  // Pixels per unit of (right, up) over distance; the screen's point at (u, v) is
  // (w / 2 + k u, c + k v), where c is the viewport's middle row.
  float k = unchanged.pixelScale;
  const float halfSpan = std::max(std::abs(low.x), std::abs(high.x));
  if (halfSpan > 0.0f) k = std::min(k, (w * 0.5f - kBoardFitMargin) / halfSpan);
  if (high.y > low.y) k = std::min(k, room / (high.y - low.y));
  // The middle goes where the board's middle lands in the band's; it can only move
  // up (the viewport grows above the window), and no higher than the band's top.
  const float bandTop = band.top - kBoardFitMargin, bandBottom = band.bottom + kBoardFitMargin;
  const float c = std::clamp((bandBottom + bandTop) * 0.5f - k * (low.y + high.y) * 0.5f, h * 0.5f,
                             std::max(h * 0.5f, bandTop));
  if (high.y > 0.0f) k = std::min(k, (bandTop - c) / high.y);
  if (low.y < 0.0f) k = std::min(k, (c - bandBottom) / -low.y);
  if (!(k > 0.0f)) return unchanged;
  return {k, c};
}

int BoardProjection::ViewportHeight() const { return static_cast<int>(std::lround(2.0f * middle)); }

float BoardProjection::FieldOfView() const {
  return 2.0f * std::atan(static_cast<float>(ViewportHeight()) * 0.5f / pixelScale) / engine::kDegToRad;
}

BoardProjection DesignedProjection(int height, float fieldOfView) {
  const float middle = static_cast<float>(height) * 0.5f;
  return {middle / std::tan(fieldOfView * 0.5f * engine::kDegToRad), middle};
}

BoardProjection Between(const BoardProjection& a, const BoardProjection& b, float t) {
  return {a.pixelScale + (b.pixelScale - a.pixelScale) * t, a.middle + (b.middle - a.middle) * t};
}

}  // namespace town
