#pragma once
// The level's start menu: it announces MainMenu when the level scene opens and
// starts play on a tap. A tap is ignored until the publisher's service has started,
// while the state map holds the game (challange) and while the map tutorial asks
// the menu to wait.
#include <memory>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace town {

class GameEvent;
class PublisherService;

class MainMenuUI : public engine::Component {
 public:
  MainMenuUI(std::shared_ptr<GameEvent> gameStateEvent, std::shared_ptr<const PublisherService> publisher);

  // Set by the map tutorial while it wants the player to open the map first.
  bool WaitTutorial = false;
  // The menu's own panel, hidden once play begins.
  engine::Ref<engine::GameObject> MenuPanel;

  // The tap-to-play control. True when it started play.
  bool TapToPlay();
  // Starts play whatever the menu is waiting for (the tutorial's and the map's way in).
  void StartGame();

 protected:
  void Awake() override;

 private:
  std::shared_ptr<GameEvent> _gameStateEvent;
  std::shared_ptr<const PublisherService> publisher_;
};

}  // namespace town
