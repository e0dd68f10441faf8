#pragma once
// The remote-connection component: when it is created it makes a new tuning object
// (defaults, then the settings groups answered by the remote-settings source) and
// publishes it in GlobalVariables::RemoteConfig. It must be created before any
// component that reads the tuning values, the tuning panel first of all.
#include <memory>

#include "engine/component.h"

namespace engine {
class Log;
}

namespace town {

class RemoteSettings;

class RemoteConnect : public engine::Component {
 public:
  explicit RemoteConnect(std::shared_ptr<const RemoteSettings> settings = nullptr, engine::Log* log = nullptr);

 protected:
  void Awake() override;

 private:
  std::shared_ptr<const RemoteSettings> settings_;
  engine::Log* log_;
};

}  // namespace town
