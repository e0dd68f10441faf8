// A store's stock: filled by trucks, taken one unit per served customer, shown on
// the label of the current size level.
#include <algorithm>
#include <string>

#include "board/store.h"
#include "board/store_links.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace town {

void Store::SetStockFull() {
  StockCount = StockCountMax;
  UpdateStockCount();
  // The tutorial waits for its first truck before it lets the player add a house.
  if (StoreTutorial* tutorial = RunningTutorial();
      tutorial && tutorial->CurrentStep() == StoreTutorial::Step::WAIT_STOCK_TRUCK) {
    tutorial->SetStep(StoreTutorial::Step::DRAW_HOUSE_TO_STORE);
    tutorial->SetCanAddHouse(true);
  }
}

void Store::DecreaseStock() {
  StockCount = StockCount <= 0 ? 0 : StockCount - 1;
  UpdateStockCount();
}

void Store::UpdateStockCount() {
  const bool empty = StockCount <= 0;
  // Each model has its own label; a size level past the labels shows on the last one.
  if (!StockUis.empty())
    if (engine::Label* label =
            StockUis[static_cast<size_t>(std::clamp(StoreLevel, 0, int(StockUis.size()) - 1))].Get()) {
      label->text = empty ? kNoStockText : std::to_string(StockCount) + "/" + std::to_string(StockCountMax);
      label->color = empty ? kNoStockColor : engine::Vec4(1.0f);
    }
  if (engine::GameObject* marker = NoStockIndicator.Get()) marker->SetActive(empty);
}

}  // namespace town
