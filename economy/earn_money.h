#pragma once
// The floating text that rises from a car or a house and fades: money earned or
// lost, "NO STOCK!", or a happiness change with a face. It lives on the pooled
// label objects ("EarnMoney" and "HappinessPoint"); whoever takes one from its pool
// writes the text, colour and face, then tweens it and sends it back.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"

namespace town {

class EarnMoney : public engine::Component {
 public:
  engine::Ref<engine::Label> MoneyText;
  engine::Ref<engine::Image> Image;
  // Sprite names: [0] the happy face, [1] the unhappy one.
  std::vector<std::string> Emojis;
};

}  // namespace town
