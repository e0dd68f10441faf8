#pragma once
// The day display: a dial whose fill shows the time left in the day, and the day
// number.
#include <cstdint>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"

namespace town {

class DayManagementUis : public engine::Component {
 public:
  static inline DayManagementUis* Instance = nullptr;

  engine::Ref<engine::Image> DayIcon;
  engine::Ref<engine::Label> DayText;

  // `amount` seconds of the day have passed: the dial shows 1 - amount / day length.
  void SetDayIcon(float amount);
  void SetDayText(int32_t day);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace town
