#include "core/level_creator_item.h"

#include <algorithm>

#include "core/level_state_base.h"
#include "core/level_state_manager.h"

namespace town {
namespace {

void Remove(LevelStateBase& state, const engine::GameObject& building) {
  auto& list = state.StateObjectList;
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&](const engine::Ref<engine::GameObject>& ref) { return ref.Get() == &building; }),
             list.end());
}

}  // namespace

bool LevelCreatorItem::CreateMode() {
  const LevelStateManager* manager = LevelStateManager::Instance;
  return manager && manager->IsLevelCreateMode;
}

void LevelCreatorItem::AddToStateObjectList() {
  if (!CreateMode()) return;
  LevelStateBase* state = LevelStateManager::Instance->CurrentState();
  if (!state) return;
  auto& list = state->StateObjectList;
  const bool listed = std::any_of(list.begin(), list.end(),
                                  [&](const engine::Ref<engine::GameObject>& ref) { return ref.Get() == &Owner(); });
  if (!listed) list.emplace_back(&Owner());
  _levelStateBase = state;
}

void LevelCreatorItem::RemoveFromStateObjectList() {
  if (!CreateMode()) return;
  LevelStateBase* state = LevelStateManager::Instance->CurrentState();
  if (!state) return;
  Remove(*state, Owner());
  _levelStateBase = state;
}

void LevelCreatorItem::RemoveFromStateObjectsList() {
  if (!CreateMode()) return;
  for (const engine::Ref<LevelStateBase>& ref : LevelStateManager::Instance->MyStates)
    if (LevelStateBase* state = ref.Get()) Remove(*state, Owner());
}

}  // namespace town
