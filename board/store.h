#pragma once
// A store as a building on the board and as a business. As a building it is placed
// by the player, turned, moved, deleted or set: setting it occupies the cells under
// its footprint markers, opens its entrance, shows its arrival point, starts the day
// clock, opens its book in the day ledger and takes one from the budget of its kind.
// As a business it keeps its stock and the stock label, the queue of vehicles that
// arrived and wait to leave (trucks at the head, customers at the tail, customers
// drawn on the parking spots), the release timer that sends the queue head home,
// four upgrade tracks (size, stock, speed, earning) and the day's profit and
// expense with the end-of-day bubble.
//
// The economy is split by job: store_setup.cpp (initialisation from the tuning
// values), store_stock.cpp, store_queue.cpp (arrivals, parking, release),
// store_upgrades.cpp and store_daily.cpp.
#include <cstdint>
#include <string>
#include <vector>

#include "board/spawner_building.h"
#include "core/board_enums.h"
#include "economy/ledger_store.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/tween.h"
#include "engine/ui_widgets.h"
#include "traffic/pathfinding.h"

namespace town {

class SpawnPointController;
class StoreTutorial;
class TargetPair;

// One parking spot of the decoration in front of the store.
struct StorePark {
  engine::Ref<engine::GameObject> Car;  // shown while the spot is taken
  bool Active = false;
  bool IsStockCar = false;
};

// The spots of one size level.
struct ParkArea {
  std::vector<StorePark> ParkingArea;
};

class Store : public SpawnerBuilding, public ILedgerStore {
 public:
  using StoreTypes = town::StoreTypes;

  // The out-of-stock label's colour, (255, 126, 78, 255).
  static constexpr engine::Vec4 kNoStockColor{1.0f, 126.0f / 255.0f, 78.0f / 255.0f, 1.0f};
  static constexpr const char* kNoStockText = "NO STOCK!";
  // The end-of-day bubble hides this long after it shows, in real seconds.
  static constexpr float kDailyProfitShowTime = 3.0f;
  // The last park area: size levels past it park their cars there.
  static constexpr int kLastParkAreaLevel = 2;

  // ---- placement ----
  // Shown once the store is set: vehicles that touch it are taken in.
  engine::Ref<engine::GameObject> KillPoint;
  int Rotation = -360;
  StoreTypes StoreType = StoreTypes::GROCERY;

  // ---- links ----
  // The store's own scheduler, which sends the vehicles leaving the store.
  engine::Ref<SpawnPointController> MySpawnPointController;
  engine::Ref<TargetPair> MyTargetPair;

  // ---- levels ----
  int StoreLevel = 0;  // size level from 0: the model, park area and label shown
  int StoreStockLevel = 0;
  int StoreStockLevelMax = 18;
  int StoreSpeedLevel = 0;
  int StoreSpeedLevelMax = 9;
  int StoreEarningLevel = 0;
  int StoreEarningLevelMax = 9;
  int StoreLevelLimit = 3;

  // ---- authored parts ----
  engine::Vec4 _parkCarMaterial{0.85f, 0.85f, 0.85f, 1.0f};    // parked cars' colour in the plain-colour setting
  std::vector<ParkArea> ParkAreas;                             // one per size level
  std::vector<engine::Ref<engine::GameObject>> UpgradeModels;  // one per size level, one shown
  std::vector<engine::Ref<engine::Label>> StockUis;            // one per size level
  engine::Ref<engine::GameObject> DailyProfitUi;
  engine::Ref<engine::Label> DailyNetProfitText;
  engine::Ref<engine::Label> DailyProfitText;
  engine::Ref<engine::Label> DailyExpenceText;
  engine::Ref<engine::GameObject> NoStockIndicator;  // the off-screen marker's target

  // ---- the queue: entry i of the three lists is one held vehicle ----
  std::vector<engine::Ref<engine::GameObject>> IncomingCarsSpawnPoints;  // the building it came from
  std::vector<PathNodeList> IncomingCarsPath;                            // the route it came by
  std::vector<bool> IncomingCarsStock;                                   // a restocking truck

  // ---- release timer ----
  float StoreSendBackTime = 6.0f;  // the interval of the current speed level, seconds

  // ---- the day's figures ----
  int32_t StoreDailyProfit = 0;
  int32_t StoreDailyExpence = 0;
  int32_t StoreExpenceTime = 5;
  int32_t StoreExpenceCost = 10;
  float StoreExpenceMultipler = 100.0f;

  // ---- stock ----
  int32_t StockCount = 0;  // never negative
  int32_t StockCountMax = 10;
  // Restored from the level snapshot: initialisation keeps the restored stock.
  bool IsLoaded = false;

  void SetKillPointPath(std::string path) { killPointPath_ = std::move(path); }

  // ---- editing ----
  void Rotate() override { RotateStore(false); }
  void RotateStore(bool isFirst);
  void MoveStore() override;
  void DestoryStore() override;
  void ActivateStore() override;
  // The cells the turned store would cover are free.
  bool CheckRotateSpawnerPositionAvailability() const;
  // Marks the cell under each marker; markers off the board are skipped.
  static void SetSpawnerGridAsOccupiedWithTransform(const std::vector<engine::Ref<engine::GameObject>>& points,
                                                    GridOccuiedTypes occupiedType);

  // ---- stock ----
  void SetStockFull();
  void DecreaseStock();
  // The label of the current size level: "7/15" in white, or "NO STOCK!" with the marker.
  void UpdateStockCount();
  // The stock capacity at a stock level for this store's kind.
  int32_t StockCapacityAt(int stockLevel) const;

  // ---- queue ----
  int StoreCapacity() const { return _storeCapacity; }
  void StoreCapacity(int capacity) { _storeCapacity = capacity; }
  int MaxStoreCapacity() const { return _maxStoreCapacity; }
  // The queue has room for one more vehicle.
  bool CheckForFreeSpace() const;
  // A vehicle was absorbed at the arrival point: a truck goes to the head and
  // restocks, a customer to the tail and onto a parking spot.
  void AddIncomingCar(engine::GameObject* sourceSpawnerTransform, PathNodeList carComingPath, bool IsStockCar);
  int QueueLength() const { return static_cast<int>(IncomingCarsStock.size()); }
  void ParkTheCar(bool IsStockCar);
  void LeaveTheCar(bool IsStockCar);
  // The release step of one frame (the store runs it while the level is played).
  void SendbackTheIncomingCar();
  void CalculateStoreCapacity();

  // ---- upgrades (the upgrade panel charges, then calls these) ----
  void UpgradeStore();
  void UpgradeStock();
  void UpgradeEarn();
  void UpgradeSpeed();
  // The release interval from the speed level.
  void SetNewSpeed();
  // The release interval at a speed level for this store's kind.
  float SendBackTimeAt(int speedLevel) const;

  // ---- the day's figures ----
  void AddDailyProfit(int value);
  void ShowDailyProfit() override;
  // While the day clock runs: the daily expense again from the size level.
  void AddDailyExpence();
  // The expense timer (StoreExpenceTime seconds, speed-up included). Nothing runs it
  // per frame: the expense is set at initialisation and at each size upgrade.
  void CheckStoreLossProfit();

  // ---- the ledger's view ----
  int32_t GetStoreDailyProfit() const override { return StoreDailyProfit; }
  int32_t GetStoreDailyExpence() const override { return StoreDailyExpence; }
  StoreTypes GetStoreType() const override { return StoreType; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Initialisation: per-kind tuning values, stock, queue, capacity and expense.
  void InitStore();
  void SetDailyExpence();
  // Only the model of the current size level shows (the last one past the list).
  void ShowUpgradeModel();
  ParkArea* CurrentParkArea();
  // The running tutorial's store steps, or null (also outside the tutorial level).
  StoreTutorial* RunningTutorial() const;
  bool InTutorialLevel() const;

  std::string killPointPath_;
  int _maxStoreCapacity = 0;
  int _storeCapacity = 6;
  int _initialCapacity = 6;
  int _storeCapacityIncreasePerLevel = 6;
  float _sendbackTime = 6.0f;
  float _sendbackTimeMax = 6.0f;
  float _sendbackTimeElapsed = 0.0f;
  float _storeTimeElapsed = 0.0f;
  // The pending hide of the day bubble; a new day's bubble replaces it.
  engine::Tween bubbleHide_;
};

}  // namespace town
