#pragma once
// Components that answer a message sent by name to their object (the timed
// activator's Call entries). Each receiver decides which names it knows and ignores
// the rest, so one message reaches every component of the object that has it.
#include <string_view>

namespace town {

class IMessageReceiver {
 public:
  virtual void OnMessage(std::string_view functionName) = 0;

 protected:
  ~IMessageReceiver() = default;
};

}  // namespace town
