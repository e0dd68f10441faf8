#pragma once
// A building's link to the stages while a designer builds a level (the
// level-creation mode): placing a building adds it to the current stage's list,
// and a building that is destroyed leaves every stage's list. Outside that mode
// every operation does nothing.
#include "engine/component.h"
#include "engine/object.h"

namespace town {

class LevelStateBase;

class LevelCreatorItem : public engine::Component {
 public:
  // The stage the building was last added to or removed from.
  engine::Ref<LevelStateBase> _levelStateBase;

  // Adds the building to the current stage's list unless it is there already.
  void AddToStateObjectList();
  // Takes the building out of the current stage's list.
  void RemoveFromStateObjectList();
  // Takes the building out of every stage's list.
  void RemoveFromStateObjectsList();

 protected:
  void OnDestroy() override { RemoveFromStateObjectsList(); }

 private:
  static bool CreateMode();
};

}  // namespace town
