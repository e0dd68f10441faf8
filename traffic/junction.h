#pragma once
// A junction of the level as the police power-up sees it: a marker shown while the
// player chooses where to post police, and the police object shown once posted.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace town {

class Junction : public engine::Component {
 public:
  // The object takes this name when it starts, so junctions read well in the scene.
  std::string JuntionName;
  // Set by the police power-up once it is used here.
  bool HasPolice = false;
  engine::Ref<engine::GameObject> PoliceAreaIndicator;
  engine::Ref<engine::GameObject> PoliceEnabledTransform;

  void EnablePoliceAreaIndicator(bool value);
  void UsePolicePowerUp();

 protected:
  void Start() override;
};

}  // namespace town
