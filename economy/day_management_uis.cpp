#include "economy/day_management_uis.h"

#include <string>

#include "economy/day_management.h"
#include "core/scene_singleton.h"
#include "engine/scene.h"

namespace town {

void DayManagementUis::Awake() { ClaimSceneInstance(Instance, *this); }

void DayManagementUis::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void DayManagementUis::SetDayIcon(float amount) {
  engine::Image* dial = DayIcon.Get();
  if (!dial) return;
  const int32_t dayLength = DayManagement::Instance ? DayManagement::Instance->OneDayTime : 0;
  dial->fillAmount = dayLength > 0 ? 1.0f - amount / static_cast<float>(dayLength) : 1.0f;
}

void DayManagementUis::SetDayText(int32_t day) {
  if (engine::Label* label = DayText.Get()) label->text = std::to_string(day);
}

}  // namespace town
