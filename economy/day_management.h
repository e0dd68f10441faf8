#pragma once
// The day clock and the ledger. While the level is played and the clock runs, the
// day advances by the frame time times the speed-up factor; at each day end every
// store's profit and expense are recorded, and after every seventh day the weekly
// report opens with a row per store. IsTimeActivate is also the board's master
// switch for simulated time: while it is off, stores hold their customers and cars
// stand still. The ledger keeps the level's money figures and targets and mirrors
// the wallet's balance in CurrentMoney.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/routine.h"
#include "engine/ui_rect.h"
#include "economy/store_daily_data.h"

namespace town {

class GameEvent;

class DayManagement : public engine::Component {
 public:
  static constexpr int kDaysPerWeek = 7;
  // The report opens this long after the day that ends a week, in game seconds.
  static constexpr float kWeeklyReportDelay = 1.5f;
  // Canvas units of one report row.
  static constexpr float kReportRowHeight = 310.0f;
  // A report sums the entries of the days from CurrentDay - 8 on: all seven at the
  // first report and, from the second on, the previous report's last day as well.
  static constexpr int kReportWindowDays = 8;

  // `gameStateEvent`: the channel its LevelComplete and LevelFail buttons raise on.
  explicit DayManagement(std::shared_ptr<GameEvent> gameStateEvent = nullptr);

  static inline DayManagement* Instance = nullptr;

  std::shared_ptr<GameEvent> _gameStateEvent;
  // One book per placed store, in placement order (see RegisterStore).
  std::vector<StoreDailyData> AllStores;
  bool IsTimeActivate = false;
  float DayTimeElapsed = 0.0f;  // seconds of the current day, speed-up included
  int32_t OneDayTime = 60;
  int32_t CurrentDay = 1;
  int32_t CurrentMoney = 0;  // the wallet's balance, rewritten by every wallet change
  int32_t TargetHouse = 0;
  int32_t MaxCost = 0;
  int32_t MinCost = 0;
  int32_t BorrowCost = 1000;
  int32_t MaxDay = 10;
  engine::Ref<engine::GameObject> WeeklyReportUi;
  engine::ObjectTemplate ReportRowPrefab;  // carries a WeeklyReportRow
  engine::Ref<engine::UiRect> ReportContainer;

  // Store activation and the snapshot loader open a book for each store they bring.
  void RegisterStore(engine::Component& store);
  // A level with no snapshot: targets and money from the level record.
  void Init();
  // A restored level: the snapshot has set the day, the money and the targets.
  void InitLoadFromSaveData();
  // One frame of the clock (the component runs it while playing and switched on).
  void DayControl();
  void DayEnd();
  void ShowWeeklyReport();
  // The report's close button.
  void CloseWeeklyReport();
  void SetRow(const StoreDailyData& data);
  void ClearReport();
  // The store's mean net per recorded day (integer division); 0 with no entries.
  int32_t DailyAvg(const engine::Component& store) const;
  void LevelComplete();
  void LevelFail();

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The tuning value OneDayTimeHowmanySeconds, on a fresh level and a restored one alike.
  void TakeDayLengthFromTuning();
  void ShowDayStart(int32_t day);
  bool InTutorial() const;
  engine::Routine ShowWeeklyReportLater();

  int32_t _firstCost = 0;
};

}  // namespace town
