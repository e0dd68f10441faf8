#include "economy/play_screen.h"

#include <utility>

#include "economy/hud_widgets.h"
#include "economy/wallet_panel.h"
#include "engine/ui_canvas.h"

namespace town {

PlayScreen BuildPlayScreen(engine::Scene& scene, engine::Prefs& prefs, const std::shared_ptr<GameEvent>& gameState,
                           std::shared_ptr<const PublisherService> publisher) {
  PlayScreen screen;
  engine::GameObject& canvas = scene.CreateObject("PlayCanvas");
  engine::UiCanvas& ui = canvas.AddComponent<engine::UiCanvas>();
  ui.referenceResolution = hud::kHudReference;
  // Halfway between following the width and the height, so the report panel fits a
  // portrait phone as well as a wide landscape window.
  ui.matchWidthOrHeight = 0.5f;
  screen.canvas = &canvas;

  // The controller comes first: it listens before anyone raises on the channel.
  screen.controls = BuildPlayControls(canvas, prefs, gameState);
  screen.wallet = &BuildWallet(canvas);
  screen.day = BuildDayPanel(canvas, gameState);
  // Last, so it draws on top and announces the menu once the others exist.
  screen.menu = BuildMainMenu(canvas, gameState, std::move(publisher));
  return screen;
}

}  // namespace town
