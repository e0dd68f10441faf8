#include "economy/weekly_report_row.h"

#include <string>
#include <string_view>

#include "economy/money_math.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/transform.h"

namespace town {
namespace {

template <class Part>
engine::Ref<Part> PartNamed(const engine::GameObject& row, std::string_view name) {
  for (const engine::Transform* child : row.GetTransform().Children())
    if (child->Owner().Name() == name) return child->Owner().GetComponent<Part>();
  return {};
}

}  // namespace

void WeeklyReportRow::FindMissingParts() {
  const engine::GameObject& row = Owner();
  if (!profit) profit = PartNamed<engine::Label>(row, kProfit);
  if (!expence) expence = PartNamed<engine::Label>(row, kExpence);
  if (!netProfit) netProfit = PartNamed<engine::Label>(row, kNetProfit);
  if (!StoreIcon) StoreIcon = PartNamed<engine::Image>(row, kStoreIcon);
}

void WeeklyReportRow::Show(std::optional<StoreTypes> kind, int32_t weekProfit, int32_t weekExpence) {
  FindMissingParts();
  if (engine::Image* icon = StoreIcon.Get()) {
    const auto index = kind ? static_cast<size_t>(*kind) : AllIcons.size();
    icon->sprite = index < AllIcons.size() ? AllIcons[index] : std::string();
  }
  if (engine::Label* label = profit.Get()) label->text = "+" + std::to_string(weekProfit);
  if (engine::Label* label = expence.Get()) {
    label->text = "-" + std::to_string(weekExpence);
    label->color = kExpenceColor;
  }
  if (engine::Label* label = netProfit.Get()) {
    const int32_t net = SaturatingSub(weekProfit, weekExpence);
    label->text = (net > 0 ? "+" : "") + std::to_string(net);
  }
}

}  // namespace town
