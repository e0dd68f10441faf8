#pragma once
// The common base of the UI components. The draw list and every hit test look at
// each UI object's components; telling them apart by one cast and a kind, instead
// of a cast per type asked for, keeps a hit test over a full play screen cheap.
#include <cstdint>

#include "engine/component.h"

namespace engine {

class GameObject;
class Image;
class Label;
class ScrollView;
class Selectable;
class UiCanvas;
class UiListLayout;
class UiRect;

class UiPart : public Component {
 public:
  enum class Kind : uint8_t { Rect, Canvas, Image, Label, Selectable, ScrollView, ListLayout };
  virtual Kind PartKind() const = 0;
};

// The first UI component of each kind on one object: any rect (a disabled one still
// places its widget), an enabled canvas, and the others only while live. A component
// destroyed on its own (not with its object) still counts until it is gone at the
// end of the frame, which the renderer never sees: it draws after the frame.
struct UiParts {
  UiRect* rect = nullptr;
  UiCanvas* canvas = nullptr;        // enabled
  Image* image = nullptr;            // live
  Label* label = nullptr;            // live
  Selectable* selectable = nullptr;  // live
  ScrollView* scrollView = nullptr;  // live
  UiListLayout* list = nullptr;      // live

  static UiParts Of(const GameObject& object);
};

}  // namespace engine
