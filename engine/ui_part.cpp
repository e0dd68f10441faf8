#include "engine/ui_part.h"

#include "engine/scene.h"
#include "engine/ui_canvas.h"
#include "engine/ui_controls.h"
#include "engine/ui_list_layout.h"
#include "engine/ui_rect.h"
#include "engine/ui_scroll_view.h"
#include "engine/ui_widgets.h"

namespace engine {

namespace {

template <class T>
void TakeFirst(T*& slot, UiPart* part, bool wanted) {
  if (!slot && wanted) slot = static_cast<T*>(part);
}

}  // namespace

UiParts UiParts::Of(const GameObject& object) {
  UiParts parts;
  for (const auto& component : object.Components()) {
    auto* part = dynamic_cast<UiPart*>(component.get());
    if (!part) continue;
    const bool live = part->IsLive();
    switch (part->PartKind()) {
      case UiPart::Kind::Rect:
        TakeFirst(parts.rect, part, true);
        break;
      case UiPart::Kind::Canvas:
        TakeFirst(parts.canvas, part, part->Enabled());
        break;
      case UiPart::Kind::Image:
        TakeFirst(parts.image, part, live);
        break;
      case UiPart::Kind::Label:
        TakeFirst(parts.label, part, live);
        break;
      case UiPart::Kind::Selectable:
        TakeFirst(parts.selectable, part, live);
        break;
      case UiPart::Kind::ScrollView:
        TakeFirst(parts.scrollView, part, live);
        break;
      case UiPart::Kind::ListLayout:
        TakeFirst(parts.list, part, live);
        break;
    }
  }
  return parts;
}

}  // namespace engine
