#include "economy/main_menu_panel.h"

#include <utility>

#include "economy/hud_widgets.h"
#include "economy/main_menu_ui.h"
#include "engine/scene.h"
#include "engine/ui_rect.h"

namespace town {

MainMenuPanel BuildMainMenu(engine::GameObject& canvas, const std::shared_ptr<GameEvent>& gameState,
                            std::shared_ptr<const PublisherService> publisher) {
  // The whole screen is the button, so a tap anywhere starts the level.
  engine::GameObject& panel =
      hud::Panel(canvas, "MainMenu", hud::kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.45f});
  panel.GetComponent<engine::UiRect>()->Stretch();
  engine::GameObject& prompt = hud::Box(panel, "Prompt", hud::kCentre, {0.0f, -300.0f}, {1400.0f, 200.0f});
  hud::Caption(prompt, "Text", "Tap to play", 120.0f);
  engine::Button& tap = panel.AddComponent<engine::Button>();

  engine::GameObject& manager = canvas.GetScene().CreateObject("MainMenuUI");
  manager.SetActive(false);
  MainMenuUI& menu = manager.AddComponent<MainMenuUI>(gameState, std::move(publisher));
  menu.MenuPanel = &panel;
  manager.SetActive(true);

  const engine::Ref<MainMenuUI> handle(&menu);
  tap.onClick.Add([handle] {
    if (MainMenuUI* alive = handle.Get()) alive->TapToPlay();
  });
  return MainMenuPanel{&menu, &tap};
}

}  // namespace town
