#include "economy/day_management.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/global_variables.h"
#include "economy/data_manager_wallet.h"
#include "economy/day_management_uis.h"
#include "economy/level_settings_source.h"
#include "economy/money_math.h"
#include "core/scene_singleton.h"
#include "economy/traffic_controller.h"
#include "economy/weekly_report_row.h"
#include "engine/scene.h"
#include "engine/ui_scroll_view.h"
#include "events/game_state_channel.h"
#include "events/tutorial_gate.h"

namespace town {

DayManagement::DayManagement(std::shared_ptr<GameEvent> gameStateEvent) : _gameStateEvent(std::move(gameStateEvent)) {}

void DayManagement::Awake() { ClaimSceneInstance(Instance, *this); }

void DayManagement::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void DayManagement::RegisterStore(engine::Component& store) {
  AllStores.push_back(StoreDailyData{engine::Ref<engine::Component>(&store), {}});
}

void DayManagement::Init() {
  MinCost = 0;
  TakeDayLengthFromTuning();
  if (const auto* source = GetScene().FindFirst<ILevelSettingsSource>(true)) {
    const LevelData& level = source->LevelSettings();
    MaxCost = level.TargetMoney;
    TargetHouse = level.TargetHouse;
    MaxDay = level.TargetDay;
    CurrentMoney = _firstCost = level.CurrentMoney;
    if (DataManager::Instance) DataManager::Instance->SetFixMoney(level.CurrentMoney);
  }
  // The clock waits for the first store placed.
  ShowDayStart(1);
}

void DayManagement::InitLoadFromSaveData() {
  TakeDayLengthFromTuning();
  ShowDayStart(CurrentDay);
  _firstCost = CurrentMoney;
  if (!InTutorial()) IsTimeActivate = true;
}

void DayManagement::TakeDayLengthFromTuning() {
  // A day shorter than a second would end every frame; such a tuning value counts as 1.
  if (const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get())
    OneDayTime = std::max(1, config->OneDayTimeHowmanySeconds);
}

void DayManagement::ShowDayStart(int32_t day) {
  if (DayManagementUis* uis = DayManagementUis::Instance) {
    uis->SetDayIcon(0.0f);
    uis->SetDayText(day);
  }
}

bool DayManagement::InTutorial() const {
  const auto* tutorial = GetScene().FindFirst<ITutorialGate>();
  return tutorial && tutorial->IsTutorialRunning();
}

void DayManagement::Update() {
  if (IsTimeActivate && TrafficController::IsPlayStatePlay()) DayControl();
}

void DayManagement::DayControl() {
  DayTimeElapsed += GetScene().GetTime().DeltaTime() * TrafficController::CurrentSpeedUpFactor();
  DayManagementUis* uis = DayManagementUis::Instance;
  if (DayTimeElapsed < static_cast<float>(OneDayTime)) {
    if (uis) uis->SetDayIcon(DayTimeElapsed);
    return;
  }
  DayEnd();
  CurrentDay += 1;
  ShowDayStart(CurrentDay);
  DayTimeElapsed = 0.0f;
  // Days count from 1, so this follows the end of day 7, 14, 21...
  if ((CurrentDay - 1) % kDaysPerWeek == 0) StartRoutine(ShowWeeklyReportLater());
}

void DayManagement::DayEnd() {
  // No money moves: the expense is recorded and shown, never taken from the wallet.
  for (size_t i = 0; i < AllStores.size(); ++i) {
    ILedgerStore* store = AllStores[i].Ledger();
    if (!store) continue;
    AllStores[i].DayDatas.push_back(DayData{store->GetStoreDailyProfit(), store->GetStoreDailyExpence(), CurrentDay});
    store->ShowDailyProfit();
  }
}

engine::Routine DayManagement::ShowWeeklyReportLater() {
  co_await engine::WaitForSeconds(kWeeklyReportDelay);
  ShowWeeklyReport();
}

void DayManagement::ShowWeeklyReport() {
  ClearReport();
  if (engine::GameObject* panel = WeeklyReportUi.Get()) panel->SetActive(true);
  if (engine::UiRect* container = ReportContainer.Get()) {
    container->sizeDelta.y = kReportRowHeight * static_cast<float>(AllStores.size());
    if (auto* view = container->Owner().GetComponentInParent<engine::ScrollView>(true)) view->ScrollToStart();
  }
  for (const StoreDailyData& data : AllStores) SetRow(data);
  // The report holds a running level; one that failed or completed meanwhile stays so.
  if (TrafficController* traffic = TrafficController::instance; traffic && !traffic->LevelEnded())
    traffic->playerState = TrafficController::PlayerState::pause;
}

void DayManagement::CloseWeeklyReport() {
  if (engine::GameObject* panel = WeeklyReportUi.Get()) panel->SetActive(false);
  ClearReport();
  if (TrafficController* traffic = TrafficController::instance; traffic && !traffic->LevelEnded())
    traffic->playerState = TrafficController::PlayerState::play;
}

void DayManagement::SetRow(const StoreDailyData& data) {
  engine::UiRect* container = ReportContainer.Get();
  if (!container) return;
  engine::GameObject& row = GetScene().Instantiate(ReportRowPrefab, &container->GetTransform());
  WeeklyReportRow* view = row.GetComponentInChildren<WeeklyReportRow>(true);
  if (!view) return;
  int64_t weekProfit = 0;
  int64_t weekExpence = 0;
  for (const DayData& day : data.DayDatas)
    if (day.Day >= CurrentDay - kReportWindowDays) {
      weekProfit += day.DayProfit;
      weekExpence += day.DayExpence;
    }
  const ILedgerStore* store = data.Ledger();
  view->Show(store ? std::optional<StoreTypes>(store->GetStoreType()) : std::nullopt, SaturateMoney(weekProfit),
             SaturateMoney(weekExpence));
}

void DayManagement::ClearReport() {
  engine::UiRect* container = ReportContainer.Get();
  if (!container) return;
  for (const engine::Transform* child : container->GetTransform().Children()) GetScene().Destroy(child->Owner());
}

int32_t DayManagement::DailyAvg(const engine::Component& store) const {
  const auto record = std::find_if(AllStores.begin(), AllStores.end(),
                                   [&](const StoreDailyData& data) { return data.Store.Get() == &store; });
  if (record == AllStores.end() || record->DayDatas.empty()) return 0;
  int64_t net = 0;
  for (const DayData& day : record->DayDatas) net += int64_t{day.DayProfit} - day.DayExpence;
  return SaturateMoney(net / static_cast<int64_t>(record->DayDatas.size()));
}

void DayManagement::LevelComplete() { RaiseGameState(_gameStateEvent, GameState::LevelComplete); }

void DayManagement::LevelFail() { RaiseGameState(_gameStateEvent, GameState::LevelFail); }

}  // namespace town
