#pragma once
// Named pools of inactive clones: vehicles and floating labels are reused instead of
// being built and destroyed during play. One manager lives for the whole run; its
// object is a persistent root, so a scene load leaves it, its idle clones and the
// clones it has handed out in place (a new level puts every car and truck back with
// ResetPoolForEveryLevelEnd).
//
// Every clone is held by weak handle. A clone destroyed by someone else (or with a
// level object it was parented under) reads as empty and is never handed out again.
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/object_template.h"

namespace engine {
class Log;
}

namespace town {

class PoolingManager : public engine::Component {
 public:
  struct PoolObject {
    std::string key;
    engine::ObjectTemplate objectTemplate{};
    std::vector<engine::Ref<engine::GameObject>> poolList{};     // idle clones
    std::vector<engine::Ref<engine::GameObject>> removedList{};  // clones handed out
  };

  // The pools the game asks for.
  static constexpr const char* kCarKey = "Car";
  static constexpr const char* kTruckKey = "Truck";
  static constexpr const char* kEarnMoneyKey = "EarnMoney";
  static constexpr const char* kHappinessPointKey = "HappinessPoint";

  // A request that finds no idle clone makes this many at once, so a busy moment
  // builds objects rarely instead of once per vehicle.
  static constexpr int kGrowthStep = 50;
  // Where idle vehicles wait between levels: under the board, out of every ray.
  static inline const engine::Vec3 kParkingPosition{0.0f, -200.0f, 0.0f};

  static inline PoolingManager* Instance = nullptr;

  // `pools` is the authored pool list; `log` hears of a pool key given twice.
  explicit PoolingManager(std::vector<PoolObject> pools = {}, engine::Log* log = nullptr);

  // Clones each pool gets when the manager starts, if the tuning value PoolingActive
  // is 1 (with it off only the labels use pools, and they grow on first use).
  int StartCount = 0;

  const std::vector<PoolObject>& PoolLists() const { return poolLists; }

  // An inactive clone from the first pool named `key`, or null when no pool has that
  // name. The caller places and activates it.
  engine::GameObject* GetObjectFromPool(std::string_view key);
  // Hides the object, puts it back under the manager and into the idle list of every
  // pool named `key`, and off their handed-out lists. An unknown key changes nothing.
  void SendObjectToPool(engine::GameObject& poolObj, std::string_view key);
  // Appends `amount` new inactive clones, named like the template and parented under
  // the manager, to the idle list of every pool named `key`.
  void InstantiateObjectForPool(std::string_view key, int amount);
  // A new level: every handed-out clone of the pools named `key` comes back, and every
  // idle one is hidden, has its vehicle controller switched off and its trip cleared,
  // and waits at kParkingPosition.
  void ResetPoolForEveryLevelEnd(std::string_view key);

  // The live clones the pools named `key` have handed out, in hand-out order. Route
  // assignment walks them to offer returning cars a new route.
  std::vector<engine::GameObject*> HandedOut(std::string_view key) const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Fill(PoolObject& pool, int amount);
  // The idle clone to hand out next, dropping clones that were destroyed meanwhile.
  engine::GameObject* TakeIdle(PoolObject& pool);
  void ParkVehicle(engine::GameObject& clone);

  std::vector<PoolObject> poolLists;
  engine::Log* log_;
};

}  // namespace town
