#pragma once
// The weekly report: a panel with a scrolling list of store rows and a close
// button, hidden until a week ends. Hands the panel, the row template and the
// list container to the ledger and returns the close button.
#include "engine/game_object.h"
#include "engine/object_template.h"

namespace engine {
class Button;
}

namespace town {

class DayManagement;

// Sprite names of the store kinds in a row: grocery, electronic, clothes.
inline constexpr const char* kGroceryIconSprite = "StoreGrocery";
inline constexpr const char* kElectronicIconSprite = "StoreElectronic";
inline constexpr const char* kClothesIconSprite = "StoreClothes";

engine::ObjectTemplate WeeklyReportRowTemplate();
engine::Button& BuildWeeklyReport(engine::GameObject& canvas, DayManagement& days);

}  // namespace town
