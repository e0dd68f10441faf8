#include "engine/ui_widgets.h"

#include <algorithm>

namespace engine {

float Image::FillFraction() const { return fillMethod == FillMethod::None ? 1.0f : std::clamp(fillAmount, 0.0f, 1.0f); }

Rect Image::FilledRect(const Rect& rect) const {
  const float t = FillFraction();
  Rect out = rect;
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillFromEnd)
        out.min.x = rect.max.x - rect.Width() * t;
      else
        out.max.x = rect.min.x + rect.Width() * t;
      break;
    case FillMethod::Vertical:
      if (fillFromEnd)
        out.min.y = rect.max.y - rect.Height() * t;
      else
        out.max.y = rect.min.y + rect.Height() * t;
      break;
    case FillMethod::None:
    case FillMethod::Radial:
      break;
  }
  return out;
}

}  // namespace engine
