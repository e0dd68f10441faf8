#include "economy/data_manager_wallet.h"

#include <string>

#include "core/global_variables.h"
#include "economy/day_management.h"
#include "economy/money_dependent_screen.h"
#include "economy/money_math.h"
#include "core/scene_singleton.h"
#include "engine/scene.h"
#include "persistence/game_data.h"

namespace town {

void DataManager::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  if (engine::Label* label = InfoLabel()) moneyNoticeText_ = label->text;
}

void DataManager::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

int32_t DataManager::GetMoney() {
  const GameData* data = GlobalVariables::GameData.get();
  return data ? data->Player.Money : 0;
}

bool DataManager::HasEnoughMoney(int32_t value) {
  if (GetMoney() >= value) return true;
  ShowNotice(moneyNoticeText_);
  return false;
}

void DataManager::AddMoney(int32_t value) {
  GameData* data = GlobalVariables::GameData.get();
  if (!data) return;
  data->Player.Money = SaturatingAdd(data->Player.Money, value);
  UpdateUiAfterMoneyChange();
}

void DataManager::RemoveMoney(int32_t value) {
  GameData* data = GlobalVariables::GameData.get();
  if (!data) return;
  const int32_t left = SaturatingSub(data->Player.Money, value);
  data->Player.Money = left < 0 ? 0 : left;
  UpdateUiAfterMoneyChange();
}

void DataManager::SetFixMoney(int32_t value) {
  GameData* data = GlobalVariables::GameData.get();
  if (!data) return;
  data->Player.Money = value;
  UpdateUiAfterMoneyChange();
}

void DataManager::NotEnoughRoad() { ShowNotice(kNotEnoughRoadText); }

void DataManager::HideInfoText() {
  if (engine::GameObject* notice = InfoText.Get()) notice->SetActive(false);
}

void DataManager::UpdateMoneyUi() {
  if (engine::Label* label = MoneyText.Get()) label->text = std::to_string(GetMoney());
  if (DayManagement::Instance) DayManagement::Instance->CurrentMoney = GetMoney();
}

void DataManager::UpdateUiAfterMoneyChange() {
  UpdateMoneyUi();
  // Hidden screens too: they must be right when they are shown.
  for (IMoneyDependentScreen* screen : GetScene().FindAll<IMoneyDependentScreen>(true))
    screen->RefreshAfterMoneyChange();
}

engine::Label* DataManager::InfoLabel() const {
  engine::GameObject* notice = InfoText.Get();
  return notice ? notice->GetComponentInChildren<engine::Label>(true) : nullptr;
}

void DataManager::ShowNotice(const std::string& text) {
  engine::GameObject* notice = InfoText.Get();
  if (!notice) return;
  if (engine::Label* label = InfoLabel()) label->text = text;
  notice->SetActive(true);
  // A second notice within the second keeps it up a full second from now.
  StopRoutine(hideNotice_);
  hideNotice_ = StartRoutine(HideNoticeLater());
}

engine::Routine DataManager::HideNoticeLater() {
  co_await engine::WaitForSeconds(kNoticeSeconds);
  HideInfoText();
}

}  // namespace town
