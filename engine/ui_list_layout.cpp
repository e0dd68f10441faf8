#include "engine/ui_list_layout.h"

#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace engine {

void UiListLayout::Arrange() {
  // Along: y runs down from the top edge (anchor 1), x right from the left edge.
  const int along = vertical ? 1 : 0;
  const int across = 1 - along;
  const float start = vertical ? 1.0f : 0.0f;
  const float direction = vertical ? -1.0f : 1.0f;
  float cursor = padding;
  bool first = true;
  for (const Transform* child : GetTransform().Children()) {
    const GameObject& object = child->Owner();
    UiRect* rect = object.GetComponent<UiRect>();
    if (!rect || !object.ActiveSelf() || object.DestroyPending()) continue;
    if (!first) cursor += spacing;
    first = false;
    rect->anchorMin[along] = rect->anchorMax[along] = start;
    rect->pivot[along] = start;
    rect->anchoredPosition[along] = direction * cursor;
    cursor += rect->sizeDelta[along];
    if (stretchAcross) {
      rect->anchorMin[across] = 0.0f;
      rect->anchorMax[across] = 1.0f;
      rect->sizeDelta[across] = -2.0f * padding;
      rect->anchoredPosition[across] = padding * (1.0f - 2.0f * rect->pivot[across]);
    }
  }
}

}  // namespace engine
