#pragma once
// The floating labels a vehicle shows: the money a served customer brings, "NO
// STOCK!(-1)" for a customer who found the shelves empty, and the loss of a vehicle
// taken off for lack of a road. Each comes from the "EarnMoney" pool, starts a few
// units behind the vehicle, fades its text after a short pause while it rises, and
// goes back to the pool with full opacity when the rise ends; that moment is when the
// money it shows is booked (the caller's callback).
#include <functional>
#include <optional>
#include <string>

#include "engine/math.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace town {

class VehicleLabels {
 public:
  // The label's children: [0] the text, [1] the money icon, [2] the no-stock icon.
  static constexpr int kMoneyIconChild = 1;
  static constexpr int kNoStockIconChild = 2;
  static constexpr float kBehind = 5.0f;
  static constexpr float kFadeDelay = 0.2f;
  static constexpr float kFadeSeconds = 0.3f;
  static constexpr float kRiseSeconds = 0.5f;
  static constexpr float kSaleRise = 60.0f;
  static constexpr float kLossRise = 30.0f;
  static inline const engine::Vec4 kMoneyColor{114.0f / 255.0f, 197.0f / 255.0f, 89.0f / 255.0f, 1.0f};
  static inline const engine::Vec4 kNoStockColor{1.0f, 0.0f, 0.0f, 1.0f};

  // Which icon the label shows; Unchanged leaves them as the pooled label has them.
  enum class Icon { Unchanged, Money, NoStock };

  struct Style {
    std::string text;
    std::optional<engine::Vec4> color;  // none: the label keeps its colour
    Icon icon = Icon::Unchanged;
    float rise = kSaleRise;
  };

  // Shows a label for `vehicle`; `onRiseEnd` runs when it is back in its pool. False
  // (and nothing booked) when there is no pool manager or the pool gives no label.
  static bool Show(engine::Scene& scene, const engine::Transform& vehicle, const Style& style,
                   std::function<void()> onRiseEnd);
};

}  // namespace town
