#include "economy/upgrade.h"

#include <algorithm>

#include "board/store.h"
#include "core/global_variables.h"
#include "core/level_manager.h"
#include "core/scene_singleton.h"
#include "economy/upgrade_tutorial.h"
#include "engine/scene.h"

namespace town {
namespace {

template <class T>
const T& Entry(const std::vector<T>& list, int level) {
  return list[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(list.size()) - 1))];
}

}  // namespace

void Upgrade::Awake() { ClaimSceneInstance(Instance, *this); }

void Upgrade::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

bool Upgrade::InTutorialLevel() const { return LevelManager::Instance && LevelManager::Instance->IsTutorial; }

UpgradeTutorial* Upgrade::Tutorial() const {
  return InTutorialLevel() ? GetScene().FindFirst<UpgradeTutorial>(true) : nullptr;
}

void Upgrade::RefreshAfterMoneyChange() {
  const engine::GameObject* panel = UpgradeUi.Get();
  if (panel && panel->ActiveInHierarchy()) UpdateUpgradePanel();
}

int Upgrade::GroceryStockValue(int level) const {
  if (!StockValueList.empty()) return Entry(StockValueList, level);
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  return config ? RemoteConfigManager::Multipler(config->GroceryStockBaseValue, config->GroceryStockBaseValueMultipler,
                                                 level)
                : 0;
}

float Upgrade::GrocerySpeedValue(int level) const {
  if (!SpeedValueList.empty()) return Entry(SpeedValueList, level);
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  return config ? RemoteConfigManager::MultiplerForSpeedValue(config->GrocerySpeedBaseValue,
                                                              config->GrocerySpeedBaseValueMultipler, level)
                : 0.0f;
}

int Upgrade::GroceryEarnValue(int level) const {
  if (!EarnValueList.empty()) return Entry(EarnValueList, level);
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  return config ? RemoteConfigManager::Multipler(config->GroceryEarningBaseValue,
                                                 config->GroceryEarningBaseValueMultipler, level)
                : 0;
}

int Upgrade::GetStoreCarCost(const Store& _store) const {
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  switch (_store.StoreType) {
    case StoreTypes::ELECTRONIC:
      return config
                 ? RemoteConfigManager::Multipler(config->ElectronicEarningBaseValue,
                                                  config->ElectronicEarningBaseValueMultipler, _store.StoreEarningLevel)
                 : 0;
    case StoreTypes::CLOTHES:
      return config ? RemoteConfigManager::Multipler(config->ClothesEarningBaseValue,
                                                     config->ClothesEarningBaseValueMultipler, _store.StoreEarningLevel)
                    : 0;
    case StoreTypes::GROCERY:
      break;
  }
  return GroceryEarnValue(_store.StoreEarningLevel);
}

}  // namespace town
