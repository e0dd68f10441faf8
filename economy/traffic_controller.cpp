#include "economy/traffic_controller.h"

#include <utility>

#include "core/global_variables.h"
#include "economy/car_speed_receiver.h"
#include "core/scene_singleton.h"
#include "engine/prefs.h"
#include "engine/scene.h"
#include "events/game_state_channel.h"
#include "events/tutorial_gate.h"

namespace town {

TrafficController::TrafficController(engine::Prefs& prefs, std::shared_ptr<GameEvent> gameStateEvent)
    : _gameStateEvent(std::move(gameStateEvent)), prefs_(&prefs) {}

void TrafficController::Awake() {
  if (!ClaimSceneInstance(instance, *this)) return;
  GetScene().System<BoardServices>().Offer(*this, static_cast<PlayStateSource&>(*this));
  if (const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get()) {
    CarSpeedDefault = config->DefaultCarSpeed;
    CarSpeed = config->CarInitialSpeed;
  }
  GetScene().GetTime().SetTimeScale(1.0f);
  SetCarSpeedDefault();
  ShowSpeedIcon(0);
  prefs_->SetInt(kSpeedUpKey, 0);
}

void TrafficController::OnDestroy() { ReleaseSceneInstance(instance, *this); }

void TrafficController::OnEventRaisedCallback(const ObjectArray& param) {
  const std::optional<GameState> state = UnboxGameState(param);
  if (!state) return;
  engine::Time& time = GetScene().GetTime();
  switch (*state) {
    case GameState::Gameplay:
      playerState = PlayerState::play;
      break;
    case GameState::LevelComplete:
      // The completion screen moves the state on, and only from play.
      time.SetTimeScale(1.0f);
      break;
    case GameState::LevelFail:
      time.SetTimeScale(1.0f);
      playerState = PlayerState::fail;
      break;
    case GameState::Pause:
      time.SetTimeScale(1.0f);
      playerState = PlayerState::pause;
      break;
    case GameState::MainMenu:
      break;
  }
}

void TrafficController::SpeedUp() {
  // The tutorial teaches this button in one step; before that step it does nothing.
  if (auto* tutorial = GetScene().FindFirst<ITutorialGate>(); tutorial && tutorial->IsTutorialRunning()) {
    if (!tutorial->AtSpeedUpStep()) return;
    tutorial->FinishAtSpeedUpStep();
  }
  if (prefs_->GetInt(kSpeedUpKey) != 0) {
    prefs_->SetInt(kSpeedUpKey, 0);
    SetCarSpeedDefault();
    ShowSpeedIcon(0);
  } else {
    prefs_->SetInt(kSpeedUpKey, 1);
    SetCarSpeedSpeedUp();
    ShowSpeedIcon(1);
  }
}

void TrafficController::SetCarSpeedDefault() { SetCarSpeed(CarSpeedDefault); }

void TrafficController::SetCarSpeedSpeedUp() { SetCarSpeed(CarSpeedUp); }

void TrafficController::SetCarSpeed(float speed) {
  CarSpeed = speed;
  for (ICarSpeedReceiver* car : GetScene().FindAll<ICarSpeedReceiver>()) car->ApplyCarSpeed(CarSpeed);
}

void TrafficController::ShowSpeedIcon(size_t index) {
  engine::Image* image = SpeedUpIcon.Get();
  if (image && index < SpeedUpIcons.size()) image->sprite = SpeedUpIcons[index];
}

void TrafficController::SetTrafficInfo(bool isTotal, bool increase) {
  int& counter = isTotal ? TOTALCARCOUNT : REDCARCOUNT;
  if (increase)
    ++counter;
  else if (counter > 0)
    --counter;
}

void TrafficController::LevelComplete() { RaiseGameState(_gameStateEvent, GameState::LevelComplete); }

void TrafficController::LevelFail() { RaiseGameState(_gameStateEvent, GameState::LevelFail); }

void TrafficController::PauseGame() {
  engine::Time& time = GetScene().GetTime();
  BeforeAdsState = playerState;
  playerState = PlayerState::ads;
  prefs_->SetInt(kSpeedOpenedKey, time.TimeScale() == 2.0f ? 1 : 0);
  time.SetTimeScale(0.0f);
}

void TrafficController::ResumeGame() {
  engine::Time& time = GetScene().GetTime();
  if (prefs_->GetInt(kSpeedOpenedKey) == 1) {
    time.SetTimeScale(2.0f);
    prefs_->SetInt(kSpeedOpenedKey, 0);
  } else {
    time.SetTimeScale(1.0f);
  }
  playerState = BeforeAdsState;
}

void TrafficController::PauseGameButton() {
  engine::Time& time = GetScene().GetTime();
  time.SetTimeScale(time.TimeScale() == 1.0f ? 0.0f : 1.0f);
}

float TrafficController::SpeedUpFactor() const {
  if (prefs_->GetInt(kSpeedUpKey) != 1) return 1.0f;
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  return config ? config->SpeedUpMultipler : 1.0f;
}

float TrafficController::CurrentSpeedUpFactor() { return instance ? instance->SpeedUpFactor() : 1.0f; }

}  // namespace town
