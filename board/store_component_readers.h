#pragma once
// Registers the building-template components of the store's economy with a
// template reader, so store templates can name them:
//   "StoreEconomy": the parts by size level and the day bubble (board/store_economy_parts.h):
//     { "upgradeModels": [path...], "stockLabels": [path...], "parkAreas": [[path...]...],
//       "dailyProfitUi", "dailyNetProfitText", "dailyProfitText", "dailyExpenceText": path,
//       "noStockIndicator": path, "parkCarColor": [r, g, b, a] }
//   "Label": a text label ("text", "color", "fontSize"), for the stock labels and the bubble.
namespace town {

class TemplateReader;

void RegisterStoreComponents(TemplateReader& reader);

}  // namespace town
