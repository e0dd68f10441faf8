#pragma once
// The upgrade panel's widgets on the play canvas: a title, one row per track (size,
// stock, earning, speed) with its track button, fill bar, level label, value label,
// price label, buy button and, for the gated tracks, the notice that names the size
// level unlocking it; a close button below. Hidden until a store is tapped. Hands
// every widget to the upgrade component and binds the buttons to it.
#include "engine/game_object.h"

namespace town {

class Upgrade;

// Object names the rows and their parts go by, for the players' scripts and tests.
inline constexpr const char* kUpgradePanelName = "UpgradePanel";
inline constexpr const char* kUpgradeSizeRow = "Size";
inline constexpr const char* kUpgradeStockRow = "Stock";
inline constexpr const char* kUpgradeEarnRow = "Earning";
inline constexpr const char* kUpgradeSpeedRow = "Speed";
inline constexpr const char* kUpgradeBuyButton = "Buy";
inline constexpr const char* kUpgradeCloseButton = "CloseButton";

engine::GameObject& BuildUpgradePanel(engine::GameObject& canvas, Upgrade& upgrade);

}  // namespace town
