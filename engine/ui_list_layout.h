#pragma once
// Places the active children of a container one after another, top to bottom or
// left to right, each at its own size along the list, so game code only clones rows
// under the container. UiSystem arranges every live list at frame start and again
// after the updates, so rows added this frame are in place before anything draws.
#include "engine/ui_part.h"

namespace engine {

class UiListLayout : public UiPart {
 public:
  Kind PartKind() const override { return Kind::ListLayout; }

  bool vertical = true;  // false: left to right
  float spacing = 0.0f;  // canvas units between two children
  float padding = 0.0f;  // canvas units before the first child and along the sides
  // Children also fill the container across the list (less the padding).
  bool stretchAcross = true;

  void Arrange();
};

}  // namespace engine
