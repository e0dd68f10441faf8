#pragma once
// The authored parts of a store's economy, named in the store template as
// '/'-separated paths below the store's root: one model, one stock label and one
// park area per size level, the end-of-day bubble with its three lines, the
// out-of-stock marker and the parked cars' plain colour. The store reads them when
// it wakes; a path that names nothing leaves that part out.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace town {

class Store;

struct StorePartPaths {
  std::vector<std::string> upgradeModels;
  std::vector<std::string> stockLabels;
  std::vector<std::vector<std::string>> parkAreas;  // per size level, the spots' car objects
  std::string dailyProfitUi;
  std::string dailyNetProfitText;
  std::string dailyProfitText;
  std::string dailyExpenceText;
  std::string noStockIndicator;
  engine::Vec4 parkCarColor{0.85f, 0.85f, 0.85f, 1.0f};
};

class StoreEconomyParts : public engine::Component {
 public:
  StorePartPaths paths;

  // Resolves the paths below the store's root into its fields.
  void ApplyTo(Store& store) const;
};

}  // namespace town
