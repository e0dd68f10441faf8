#include "core/home_create.h"

#include "core/level_state_manager.h"
#include "engine/prefs.h"
#include "engine/scene.h"

namespace town {

void HomeCreate::Awake() {
  if (!Toggle) Toggle = GetComponent<engine::Toggle>();
  engine::Toggle* toggle = Toggle.Get();
  if (!toggle) return;
  toggle->SetIsOnWithoutNotify(prefs_.GetInt(LevelStateManager::kHomeCreateKey, 0) == 1);
  const engine::Ref<HomeCreate> self(this);
  listener_ = toggle->onValueChanged.Add([self](bool isOn) {
    if (HomeCreate* home = self.Get()) home->OnToggleChanged(isOn);
  });
}

void HomeCreate::OnDestroy() {
  if (engine::Toggle* toggle = Toggle.Get()) toggle->onValueChanged.Remove(listener_);
}

void HomeCreate::OnToggleChanged(bool isOn) { prefs_.SetInt(LevelStateManager::kHomeCreateKey, isOn ? 1 : 0); }

}  // namespace town
