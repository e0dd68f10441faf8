#pragma once
// The settings toggle of the level-creation mode: when it is created it shows the
// stored preference "HomeCreate", and pressing it stores 1 when it turns on and 0
// when it turns off. The mode itself takes effect when the next level starts.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/ui_controls.h"

namespace engine {
class Prefs;
}

namespace town {

class HomeCreate : public engine::Component {
 public:
  // `prefs` outlives the scene.
  explicit HomeCreate(engine::Prefs& prefs) : prefs_(prefs) {}

  // The toggle; the one on the same object unless set before the component wakes.
  engine::Ref<engine::Toggle> Toggle;

  void OnToggleChanged(bool isOn);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Prefs& prefs_;
  engine::ListenerId listener_{};
};

}  // namespace town
