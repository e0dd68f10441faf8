#pragma once
// The rule most scene managers follow: the first one created publishes itself in
// its class's static slot; a second one created while the first lives hides and
// destroys its own object, so the scene keeps exactly one. The slot is cleared when
// its manager goes, so it never points at a destroyed component.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace town {

// True when `self` is now the published instance.
template <class Manager>
bool ClaimSceneInstance(Manager*& slot, Manager& self) {
  if (slot && slot != &self) {
    self.Owner().SetActive(false);
    self.GetScene().Destroy(self.Owner());
    return false;
  }
  slot = &self;
  return true;
}

template <class Manager>
void ReleaseSceneInstance(Manager*& slot, const Manager& self) {
  if (slot == &self) slot = nullptr;
}

}  // namespace town
