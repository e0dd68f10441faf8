#pragma once
// One offered service: the interface a component provides and the component
// itself, so the service reads as missing once that component is gone. The board's
// service tables (BoardServices, DrawingLinks, PlacementLinks) are made of these.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace town {

template <class Interface>
class ServiceSlot {
 public:
  void Offer(engine::Component& owner, Interface& service) {
    owner_ = &owner;
    service_ = &service;
  }
  Interface* Get() const { return owner_ ? service_ : nullptr; }

 private:
  engine::Ref<engine::Component> owner_;
  Interface* service_ = nullptr;
};

}  // namespace town
