#pragma once
// The day clock and ledger with their display: the day dial and number, and the
// weekly report panel.
#include <memory>

#include "engine/game_object.h"

namespace engine {
class Button;
}

namespace town {

class DayManagement;
class DayManagementUis;
class GameEvent;

struct DayPanel {
  DayManagement* days = nullptr;
  DayManagementUis* display = nullptr;
  engine::Button* closeReport = nullptr;
};

DayPanel BuildDayPanel(engine::GameObject& canvas, const std::shared_ptr<GameEvent>& gameState);

}  // namespace town
