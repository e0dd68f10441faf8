#include "app/desktop/board_view.h"

#include <cmath>
#include <numbers>

namespace town {

float BoardFieldOfView(int width, int height) {
  if (width <= 0 || height <= 0 || height <= width) return kShortSideFieldOfView;
  // The horizontal angle is the short side's; the vertical one follows from the shape.
  constexpr float kToRadians = std::numbers::pi_v<float> / 180.0f;
  const float halfWidth = std::tan(kShortSideFieldOfView * 0.5f * kToRadians);
  const float aspect = static_cast<float>(height) / static_cast<float>(width);
  return 2.0f * std::atan(halfWidth * aspect) / kToRadians;
}

}  // namespace town
