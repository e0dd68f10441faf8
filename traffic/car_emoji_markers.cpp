/*
 * Tracks watched markers in reusable records and keeps the indices of the shown ones in a compact
 * list, so a nearness question walks that list alone. A table by object slot leads from a marker
 * to its record. Activation reports move records in and out of the list, and destruction frees
 * them.
 */
#include "traffic/car_emoji_markers.h"

#include <string>

#include "engine/game_object.h"
#include "traffic/car_controller_new.h"

namespace town {

CarEmojiMarkers::Watched* CarEmojiMarkers::Find(const engine::GameObject& object) {
  const uint32_t slot = object.Id().index;
  if (slot >= recordBySlot_.size() || recordBySlot_[slot] == kNone) return nullptr;
  return &watched_[static_cast<size_t>(recordBySlot_[slot])];
}

void CarEmojiMarkers::Watch(engine::GameObject& marker, CarControllerNew& car) {
  if (Watched* known = Find(marker)) {
    known->car = &car;
    return;
  }
  uint32_t record;
  if (!freeRecords_.empty()) {
    record = freeRecords_.back();
    freeRecords_.pop_back();
  } else {
    record = static_cast<uint32_t>(watched_.size());
    watched_.emplace_back();
  }
  watched_[record] = Watched{&marker, &car, kNone};
  const uint32_t slot = marker.Id().index;
  if (slot >= recordBySlot_.size()) recordBySlot_.resize(slot + 1, kNone);
  recordBySlot_[slot] = static_cast<int32_t>(record);
  // A marker already on when first watched enters the list here, without waiting for a change of
  // state.
  if (marker.ActiveInHierarchy()) Show(record);
}

void CarEmojiMarkers::Show(uint32_t record) {
  Watched& entry = watched_[record];
  if (entry.shownAt != kNone) return;
  entry.shownAt = static_cast<int32_t>(shown_.size());
  shown_.push_back(record);
}

void CarEmojiMarkers::Hide(uint32_t record) {
  Watched& entry = watched_[record];
  if (entry.shownAt == kNone) return;
  // The order of the shown list never shows in an answer.
  const uint32_t last = shown_.back();
  // The last entry fills the gap: hiding record 4 in {4, 7, 9} gives {9, 7}, with record 9 now at
  // place 0. If the record is itself last, it briefly gets its own place back, so its shownAt is
  // cleared only afterwards.
  shown_[static_cast<size_t>(entry.shownAt)] = last;
  watched_[last].shownAt = entry.shownAt;
  shown_.pop_back();
  entry.shownAt = kNone;
}

void CarEmojiMarkers::OnActivationChanged(engine::GameObject& object) {
  if (Watched* entry = Find(object)) {
    const auto record = static_cast<uint32_t>(entry - watched_.data());
    if (object.ActiveInHierarchy())
      Show(record);
    else
      Hide(record);
  }
}

void CarEmojiMarkers::OnObjectDestroyed(engine::GameObject& object) {
  Watched* entry = Find(object);
  if (!entry) return;
  const auto record = static_cast<uint32_t>(entry - watched_.data());
  // Hide needs shownAt to find the list entry, so it runs before the record is blanked.
  Hide(record);
  *entry = Watched{};
  // Find compares the slot index alone, so a stale entry would match the slot's next object.
  recordBySlot_[object.Id().index] = kNone;
  freeRecords_.push_back(record);
}

bool CarEmojiMarkers::AnyShownNear(const engine::Vec3& at, float distance, const engine::GameObject* except) const {
  for (const uint32_t record : shown_) {
    const Watched& entry = watched_[record];
    const engine::GameObject* marker = entry.marker;
    if (marker == except || marker->Name().find("Emoji") == std::string::npos) continue;
    const CarControllerNew* car = entry.car.Get();
    if (!car || car->DestroyPending()) continue;
    if (glm::length(marker->GetTransform().Position() - at) < distance) return true;
  }
  return false;
}

}  // namespace town
