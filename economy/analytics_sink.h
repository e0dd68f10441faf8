#pragma once
// Where the game's analytics calls go until the analytics service gives them their
// formats: each event is kept, in order, with its name and its key=value
// parameters, so the calls can be checked and later forwarded unchanged.
#include <string>
#include <utility>
#include <vector>

#include "engine/scene.h"

namespace town {

// The number of the level being played, for the events' "Level" parameter; the level
// start provides it. With none in the scene the events carry 0.
class ICurrentLevel {
 public:
  virtual int GetCurrentLevel() const = 0;

 protected:
  ~ICurrentLevel() = default;
};

inline int CurrentLevelOf(const engine::Scene& scene) {
  const ICurrentLevel* level = scene.FindFirst<ICurrentLevel>(true);
  return level ? level->GetCurrentLevel() : 0;
}

struct AnalyticsEvent {
  std::string name;
  std::vector<std::pair<std::string, std::string>> parameters;
};

class AnalyticsSink final : public engine::SceneSystem {
 public:
  explicit AnalyticsSink(engine::Scene&) {}

  void Send(std::string name, std::vector<std::pair<std::string, std::string>> parameters = {}) {
    events_.push_back({std::move(name), std::move(parameters)});
  }
  const std::vector<AnalyticsEvent>& Events() const { return events_; }

 private:
  std::vector<AnalyticsEvent> events_;
};

}  // namespace town
