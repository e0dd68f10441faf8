#pragma once
// The name and the target point of a building as the route side knows them: cars
// head for the target point, stored routes are filed under it, and a store's name
// begins with its kind ("GROCERY...", "ELECTRONIC...", "CLOTHES...") so trip patterns
// can pick stores by letter. Every building carries one on its root.
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace town {

class TargetPair : public engine::Component {
 public:
  // Empty until someone names the pair; the route side then reads the name the
  // building's placement record carries.
  std::string TargetName;
  // The object vehicles head for; the building's root unless the template names a part.
  engine::Ref<engine::GameObject> TargetTransform;

  // The target point's path below the building's root, resolved when it wakes; empty
  // means the root itself.
  void SetTargetPath(std::string path) { targetPath_ = std::move(path); }

 protected:
  void Awake() override;

 private:
  std::string targetPath_;
};

}  // namespace town
