#pragma once
// The off-screen markers of the vehicles' emojis (each emoji's first child), and which
// of them are shown now. A vehicle showing an emoji switches its marker on only when
// no other shown marker is near; asking every vehicle of a big board for that each
// time would cost a walk over all of them, for every vehicle that turns angry. So the
// scene keeps the shown ones: a vehicle has its markers watched when it wakes, and the
// scene reports every change of their active state.
#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace town {

class CarControllerNew;

class CarEmojiMarkers final : public engine::SceneSystem {
 public:
  explicit CarEmojiMarkers(engine::Scene&) {}

  // `marker` belongs to `car` (it lies below the vehicle's root); watched until it is
  // destroyed. Watching it again only names its vehicle anew.
  void Watch(engine::GameObject& marker, CarControllerNew& car);

  // Whether a shown marker other than `except`, whose name has "Emoji" in it and whose
  // vehicle is not being destroyed, lies closer than `distance` to `at`.
  bool AnyShownNear(const engine::Vec3& at, float distance, const engine::GameObject* except) const;
  // Watched markers active in the hierarchy now.
  int ShownCount() const { return static_cast<int>(shown_.size()); }

  void OnActivationChanged(engine::GameObject& object) override;
  void OnObjectDestroyed(engine::GameObject& object) override;

 private:
  static constexpr int32_t kNone = -1;
  struct Watched {
    engine::GameObject* marker = nullptr;  // null: a free record
    engine::Ref<CarControllerNew> car;
    int32_t shownAt = kNone;  // its place in shown_
  };

  // The record of the object in this slot, or null when it is not watched.
  Watched* Find(const engine::GameObject& object);
  void Show(uint32_t record);
  void Hide(uint32_t record);

  std::vector<Watched> watched_;
  std::vector<uint32_t> freeRecords_;
  std::vector<int32_t> recordBySlot_;  // object slot index to its record, or kNone
  std::vector<uint32_t> shown_;        // records of the markers shown now, in no order
};

}  // namespace town
