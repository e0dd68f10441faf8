#pragma once
// The wallet: the only writer of the player's money besides the level snapshot
// restore. The amount lives in the game-data record (GlobalVariables::GameData,
// Player.Money) and is never copied here, so the record the snapshot stores is
// always the balance. After every change the money label, the day ledger's mirror
// and every money-dependent screen are refreshed.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui_widgets.h"

namespace town {

class DataManager : public engine::Component {
 public:
  static inline DataManager* Instance = nullptr;

  // How long the short "not enough" notice stays up, in game seconds.
  static constexpr float kNoticeSeconds = 1.0f;
  static constexpr const char* kNotEnoughRoadText = "Not Enough Road Pieces!";
  // A developer control adds this much.
  static constexpr int32_t kManualMoney = 10000;

  engine::Ref<engine::Label> MoneyText;
  engine::Ref<engine::GameObject> InfoText;  // the notice; its label is on it or below it
  engine::Ref<engine::Label> RoadText;

  // The balance; 0 while there is no game-data record yet.
  static int32_t GetMoney();
  static bool isEnoughMoneyNoInfo(int32_t value) { return GetMoney() >= value; }
  // False, with the notice shown for a second, when the balance is below `value`.
  bool HasEnoughMoney(int32_t value);
  void AddMoney(int32_t value);
  // A payment larger than the balance leaves 0.
  void RemoveMoney(int32_t value);
  void SetFixMoney(int32_t value);
  void AddManuelMoney() { AddMoney(kManualMoney); }
  void NotEnoughRoad();
  void HideInfoText();
  // After the snapshot restore: show the restored balance.
  void Init() { UpdateMoneyUi(); }
  void UpdateMoneyUi();
  void UpdateUiAfterMoneyChange();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Label* InfoLabel() const;
  void ShowNotice(const std::string& text);
  engine::Routine HideNoticeLater();

  // The notice's authored text, written back before a money notice so that a road
  // notice shown earlier does not linger in it.
  std::string moneyNoticeText_;
  engine::RoutineHandle hideNotice_;
};

}  // namespace town
