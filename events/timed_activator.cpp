#include "events/timed_activator.h"

#include <utility>

#include "engine/scene.h"
#include "engine/tween.h"
#include "events/level_reloader.h"
#include "events/message_receiver.h"

namespace town {

void TimedActivator::Start() {
  for (const Entry& entry : entries.entries) Schedule(entry);
}

void TimedActivator::Schedule(const Entry& entry) {
  switch (entry.action) {
    case Action::Activate:
    case Action::Deactivate:
      StartRoutine(SetActiveLater(entry.target, entry.action == Action::Activate, entry.delay));
      break;
    case Action::Destroy: {
      // A delayed destruction belongs to the target, not to this component: it
      // happens even if the activator goes first, and is dropped with the target.
      engine::GameObject* target = entry.target.Get();
      if (!target) break;
      engine::Scene& scene = GetScene();
      const engine::Ref<engine::GameObject> handle = entry.target;
      scene.System<engine::TweenRunner>()
          .DelayedCall(entry.delay,
                       [&scene, handle] {
                         if (engine::GameObject* alive = handle.Get()) scene.Destroy(*alive);
                       })
          .SetTarget(*target);
      break;
    }
    case Action::ReloadLevel:
      StartRoutine(ReloadLater(entry.delay));
      break;
    case Action::Call:
      StartRoutine(SendLater(entry.target, entry.functionName, entry.delay));
      break;
  }
}

engine::Routine TimedActivator::SetActiveLater(engine::Ref<engine::GameObject> target, bool active, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (engine::GameObject* object = target.Get()) object->SetActive(active);
}

engine::Routine TimedActivator::ReloadLater(float delay) {
  co_await engine::WaitForSeconds(delay);
  if (auto* reloader = GetScene().FindFirst<ILevelReloader>(true)) reloader->ReloadLevel();
}

engine::Routine TimedActivator::SendLater(engine::Ref<engine::GameObject> target, std::string functionName,
                                          float delay) {
  co_await engine::WaitForSeconds(delay);
  engine::GameObject* object = target.Get();
  if (!object) co_return;
  for (IMessageReceiver* receiver : object->GetComponents<IMessageReceiver>()) receiver->OnMessage(functionName);
}

}  // namespace town
