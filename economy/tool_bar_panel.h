#pragma once
// The tool bar at the bottom of the play screen: road, delete, house and store
// buttons, each with its count and its buy button, the house and store popups with
// their per-kind tools, and the road and delete tools' no-moves-left notices.
#include "engine/game_object.h"

namespace engine {
class Prefs;
}

namespace town {

class ToolsManager;

// The bar on `canvas` and the tools behind it. The level start gives the tools the
// level record (SetLevelSettings) before their first frame.
ToolsManager& BuildToolBar(engine::GameObject& canvas, engine::Prefs& prefs);

}  // namespace town
