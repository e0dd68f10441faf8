#include "traffic/pooling_manager.h"

#include <algorithm>
#include <utility>

#include "core/global_variables.h"
#include "core/scene_singleton.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "traffic/pooled_vehicle.h"

namespace town {

namespace {

bool Alive(const engine::Ref<engine::GameObject>& handle) {
  const engine::GameObject* object = handle.Get();
  return object && !object->DestroyPending();
}

}  // namespace

PoolingManager::PoolingManager(std::vector<PoolObject> pools, engine::Log* log)
    : poolLists(std::move(pools)), log_(log) {}

void PoolingManager::Awake() {
  if (!ClaimSceneInstance(Instance, *this)) return;
  // Only a root can outlive a scene load; the manager keeps its place in the world.
  GetTransform().SetParent(nullptr);
  Owner().SetPersistent(true);
  for (size_t i = 0; i < poolLists.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (poolLists[j].key == poolLists[i].key && log_) {
        log_->Warning("PoolingManager: the pool key \"" + poolLists[i].key +
                      "\" is given twice; requests are served by the first pool of that name");
        break;
      }
}

void PoolingManager::Start() {
  // Without a tuning object nothing says vehicle pooling is on; the pools still grow
  // on first use.
  const RemoteConfigManager* config = GlobalVariables::RemoteConfig.get();
  if (!config || config->PoolingActive != 1) return;
  for (PoolObject& pool : poolLists) Fill(pool, StartCount);
}

void PoolingManager::OnDestroy() { ReleaseSceneInstance(Instance, *this); }

void PoolingManager::Fill(PoolObject& pool, int amount) {
  if (amount <= 0) return;
  // Built hidden, so no clone wakes up before its first use.
  engine::ObjectTemplate hidden = pool.objectTemplate;
  hidden.active = false;
  engine::Scene& scene = GetScene();
  pool.poolList.reserve(pool.poolList.size() + static_cast<size_t>(amount));
  for (int i = 0; i < amount; ++i) pool.poolList.emplace_back(&scene.Instantiate(hidden, &GetTransform()));
}

engine::GameObject* PoolingManager::TakeIdle(PoolObject& pool) {
  while (!pool.poolList.empty()) {
    const engine::Ref<engine::GameObject> last = pool.poolList.back();
    pool.poolList.pop_back();
    if (Alive(last)) return last.Get();
  }
  return nullptr;
}

engine::GameObject* PoolingManager::GetObjectFromPool(std::string_view key) {
  auto pool = std::find_if(poolLists.begin(), poolLists.end(), [key](const PoolObject& p) { return p.key == key; });
  if (pool == poolLists.end()) return nullptr;
  engine::GameObject* clone = TakeIdle(*pool);
  if (!clone) {
    Fill(*pool, kGrowthStep);
    clone = TakeIdle(*pool);
    if (!clone) return nullptr;
  }
  std::erase_if(pool->removedList, [](const auto& handle) { return !Alive(handle); });
  pool->removedList.emplace_back(clone);
  return clone;
}

void PoolingManager::SendObjectToPool(engine::GameObject& poolObj, std::string_view key) {
  const engine::Ref<engine::GameObject> handle(&poolObj);
  bool known = false;
  for (PoolObject& pool : poolLists) {
    if (pool.key != key) continue;
    known = true;
    std::erase(pool.removedList, handle);
    // Sent back twice, a clone must still be idle only once, or two callers would
    // be handed the same object.
    const bool idle = std::find(pool.poolList.begin(), pool.poolList.end(), handle) != pool.poolList.end();
    if (!idle && !poolObj.DestroyPending()) pool.poolList.push_back(handle);
  }
  if (!known || poolObj.DestroyPending()) return;
  poolObj.SetActive(false);
  poolObj.GetTransform().SetParent(&GetTransform());
}

void PoolingManager::InstantiateObjectForPool(std::string_view key, int amount) {
  for (PoolObject& pool : poolLists)
    if (pool.key == key) Fill(pool, amount);
}

void PoolingManager::ResetPoolForEveryLevelEnd(std::string_view key) {
  for (PoolObject& pool : poolLists) {
    if (pool.key != key) continue;
    // A copy: sending a clone back edits the handed-out list.
    const std::vector<engine::Ref<engine::GameObject>> handedOut = pool.removedList;
    for (auto it = handedOut.rbegin(); it != handedOut.rend(); ++it)
      if (engine::GameObject* clone = it->Get()) SendObjectToPool(*clone, key);
    std::erase_if(pool.removedList, [](const auto& handle) { return !Alive(handle); });
    std::erase_if(pool.poolList, [](const auto& handle) { return !Alive(handle); });
    for (const engine::Ref<engine::GameObject>& idle : pool.poolList) ParkVehicle(*idle);
  }
}

void PoolingManager::ParkVehicle(engine::GameObject& clone) {
  clone.SetActive(false);
  for (PooledVehicle* vehicle : clone.GetComponents<PooledVehicle>()) {
    if (auto* controller = dynamic_cast<engine::Component*>(vehicle)) controller->SetEnabled(false);
    vehicle->ResetAllVariables();
  }
  // Last, so the parking place holds whatever the trip reset did to the position.
  clone.GetTransform().SetPosition(kParkingPosition);
}

std::vector<engine::GameObject*> PoolingManager::HandedOut(std::string_view key) const {
  std::vector<engine::GameObject*> out;
  for (const PoolObject& pool : poolLists)
    if (pool.key == key)
      for (const engine::Ref<engine::GameObject>& handle : pool.removedList)
        if (Alive(handle)) out.push_back(handle.Get());
  return out;
}

}  // namespace town
