#include "traffic/junction.h"

namespace town {

void Junction::Start() {
  if (!JuntionName.empty()) Owner().SetName(JuntionName);
}

void Junction::EnablePoliceAreaIndicator(bool value) {
  if (engine::GameObject* indicator = PoliceAreaIndicator.Get()) indicator->SetActive(value);
}

void Junction::UsePolicePowerUp() {
  if (engine::GameObject* police = PoliceEnabledTransform.Get()) police->SetActive(true);
}

}  // namespace town
