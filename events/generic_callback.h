#pragma once
// The receiving side of a channel for components that react to what it carries
// (the play-state controller, the result screens): they implement
// OnEventRaisedCallback and are bound to a listener's or trigger entry's response.
#include <type_traits>

#include "engine/component.h"
#include "engine/scene.h"  // resolves the weak handle
#include "events/event_callback.h"

namespace town {

class IGenericCallback {
 public:
  virtual void OnEventRaisedCallback(const ObjectArray& param) = 0;

 protected:
  ~IGenericCallback() = default;
};

// Hangs a component's callback on a response. The binding holds a weak handle, so a
// receiver destroyed before its listener is simply not called any more.
template <class Receiver>
engine::ListenerId BindCallback(EventCallback& response, Receiver& receiver) {
  static_assert(std::is_base_of_v<engine::Component, Receiver> && std::is_base_of_v<IGenericCallback, Receiver>);
  const engine::Ref<Receiver> handle(&receiver);
  return response.Add([handle](const ObjectArray& param) {
    if (Receiver* alive = handle.Get()) alive->OnEventRaisedCallback(param);
  });
}

}  // namespace town
