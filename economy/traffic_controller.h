#pragma once
// The play state of the running level, the game speed and the traffic counters.
// Nearly every per-frame component of the board asks IsPlaying() before it does
// anything. The controller turns what the game-state channel carries into play
// states, owns the speed-up switch (preference "SpeedUp"), counts the vehicles on
// the road and pauses the game around advertisements.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "board/board_services.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui_widgets.h"
#include "events/generic_callback.h"

namespace engine {
class Prefs;
}

namespace town {

class GameEvent;

class TrafficController : public engine::Component, public IGenericCallback, public PlayStateSource {
 public:
  enum class PlayerState : int32_t { main = 0, pause = 1, play = 2, fail = 3, complete = 4, challange = 5, ads = 6 };

  // Preference keys (integers 0 or 1).
  static constexpr const char* kSpeedUpKey = "SpeedUp";
  static constexpr const char* kSpeedOpenedKey = "SpeedOpened";

  // `prefs` outlives the scene; `gameStateEvent` is the channel this controller
  // raises LevelComplete and LevelFail on (a listener feeds it the same channel).
  explicit TrafficController(engine::Prefs& prefs, std::shared_ptr<GameEvent> gameStateEvent = nullptr);

  // The scene's single controller, or null.
  static inline TrafficController* instance = nullptr;

  PlayerState playerState = PlayerState::main;
  std::shared_ptr<GameEvent> _gameStateEvent;
  int TOTALCARCOUNT = 0;  // vehicles on the road now
  int REDCARCOUNT = 0;    // vehicles shown red after standing still too long
  std::vector<std::string> SpeedUpIcons;  // sprite names: [0] normal speed, [1] speed-up
  std::vector<std::string> MapviewIcons;  // the map-view button's sprites (the camera switches them)
  engine::Ref<engine::Image> SpeedUpIcon;
  engine::Ref<engine::Image> MapviewIcon;
  float CarSpeedDefault = 15.0f;
  float CarSpeedUp = 30.0f;
  float CarSpeed = 60.0f;  // what every newly made car takes
  PlayerState BeforeAdsState = PlayerState::main;

  // The game-state channel.
  void OnEventRaisedCallback(const ObjectArray& param) override;

  // The speed button.
  void SpeedUp();
  void SetCarSpeedDefault();
  void SetCarSpeedSpeedUp();
  // Adds one to the total (isTotal) or red counter, or takes one off; a counter
  // never goes below 0.
  void SetTrafficInfo(bool isTotal, bool increase);
  void LevelComplete();
  void LevelFail();
  // Around an advertisement: the state and time scale it interrupted come back.
  void PauseGame();
  void ResumeGame();
  // The pause button: the time scale goes between 1 and 0 (anything but 1 becomes 1).
  void PauseGameButton();

  // The board's question: is the level being played?
  bool IsPlaying() const override { return playerState == PlayerState::play; }
  // The level failed or completed: nothing brings it back to play in this scene.
  bool LevelEnded() const { return playerState == PlayerState::fail || playerState == PlayerState::complete; }
  // What every board timer multiplies the frame time by: the tuning value
  // SpeedUpMultipler while the speed switch is on, else 1.
  float SpeedUpFactor() const;
  // The same for callers without a controller at hand; 1 when there is none.
  static float CurrentSpeedUpFactor();
  static bool IsPlayStatePlay() { return instance && instance->IsPlaying(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void SetCarSpeed(float speed);
  void ShowSpeedIcon(size_t index);

  engine::Prefs* prefs_;
};

}  // namespace town
