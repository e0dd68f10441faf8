#include "board/store_economy_parts.h"

#include "board/grid_base.h"
#include "board/store.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace town {
namespace {

engine::Ref<engine::Label> LabelAt(const engine::Transform& root, const std::string& path) {
  engine::GameObject* object = FindCellPart(root, path).Get();
  return object ? object->GetComponent<engine::Label>() : nullptr;
}

}  // namespace

void StoreEconomyParts::ApplyTo(Store& store) const {
  const engine::Transform& root = store.GetTransform();
  store.UpgradeModels.clear();
  for (const std::string& path : paths.upgradeModels)
    if (engine::Ref<engine::GameObject> model = FindCellPart(root, path)) store.UpgradeModels.push_back(model);
  store.StockUis.clear();
  for (const std::string& path : paths.stockLabels)
    if (engine::Ref<engine::Label> label = LabelAt(root, path)) store.StockUis.push_back(label);
  store.ParkAreas.clear();
  for (const std::vector<std::string>& spots : paths.parkAreas) {
    ParkArea& area = store.ParkAreas.emplace_back();
    for (const std::string& path : spots)
      if (engine::Ref<engine::GameObject> car = FindCellPart(root, path))
        area.ParkingArea.push_back({car, false, false});
  }
  store.DailyProfitUi = FindCellPart(root, paths.dailyProfitUi);
  store.DailyNetProfitText = LabelAt(root, paths.dailyNetProfitText);
  store.DailyProfitText = LabelAt(root, paths.dailyProfitText);
  store.DailyExpenceText = LabelAt(root, paths.dailyExpenceText);
  store.NoStockIndicator = FindCellPart(root, paths.noStockIndicator);
  store._parkCarMaterial = paths.parkCarColor;
}

}  // namespace town
