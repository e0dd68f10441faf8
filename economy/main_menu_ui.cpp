#include "economy/main_menu_ui.h"

#include <utility>

#include "economy/traffic_controller.h"
#include "engine/scene.h"
#include "events/game_state_channel.h"
#include "events/publisher_service.h"

namespace town {

MainMenuUI::MainMenuUI(std::shared_ptr<GameEvent> gameStateEvent, std::shared_ptr<const PublisherService> publisher)
    : _gameStateEvent(std::move(gameStateEvent)), publisher_(std::move(publisher)) {}

void MainMenuUI::Awake() { RaiseGameState(_gameStateEvent, GameState::MainMenu); }

bool MainMenuUI::TapToPlay() {
  if (!publisher_ || !publisher_->PublisherReady()) return false;
  if (TrafficController::instance && TrafficController::instance->playerState == TrafficController::PlayerState::challange)
    return false;
  if (WaitTutorial) return false;
  StartGame();
  return true;
}

void MainMenuUI::StartGame() {
  if (engine::GameObject* panel = MenuPanel.Get()) panel->SetActive(false);
  RaiseGameState(_gameStateEvent, GameState::Gameplay);
}

}  // namespace town
