#pragma once
// One row of the weekly report: the store's icon, the week's profit, expense and
// net. The row template names its parts (kProfit, ...); a row looks any part it was
// not given up among its children by those names.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"

namespace town {

class WeeklyReportRow : public engine::Component {
 public:
  static constexpr const char* kProfit = "Profit";
  static constexpr const char* kExpence = "Expence";
  static constexpr const char* kNetProfit = "NetProfit";
  static constexpr const char* kStoreIcon = "StoreIcon";
  static constexpr engine::Vec4 kExpenceColor{0.86f, 0.16f, 0.16f, 1.0f};

  engine::Ref<engine::Label> profit;
  engine::Ref<engine::Label> expence;
  engine::Ref<engine::Label> netProfit;
  engine::Ref<engine::Image> StoreIcon;
  std::vector<std::string> AllIcons;  // sprite names by store kind: grocery, electronic, clothes

  // "+P", "-E" in red, and the net P - E with a "+" only when it is above 0. A row
  // whose store is gone (no kind) keeps its icon blank.
  void Show(std::optional<StoreTypes> kind, int32_t weekProfit, int32_t weekExpence);

 private:
  void FindMissingParts();
};

}  // namespace town
