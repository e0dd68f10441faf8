#include "core/remote_connect.h"

#include "core/global_variables.h"
#include "services/remote_settings.h"

namespace town {

RemoteConnect::RemoteConnect(std::shared_ptr<const RemoteSettings> settings, engine::Log* log)
    : settings_(std::move(settings)), log_(log) {}

void RemoteConnect::Awake() { GlobalVariables::RemoteConfig = std::make_unique<RemoteConfigManager>(settings_, log_); }

}  // namespace town
