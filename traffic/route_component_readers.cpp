#include "traffic/route_component_readers.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "board/json_fields.h"
#include "board/template_reader.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "traffic/path_manager.h"
#include "traffic/spawn_point_controller.h"
#include "traffic/target_pair.h"

namespace town {

void RegisterRouteComponents(TemplateReader& /*reader*/) {}

RouteSetup ReadRouteMembers(JsonFields& fields) {
  using Need = JsonFields::Need;
  std::vector<std::string> pattern;
  if (const nlohmann::json* entries = fields.Array("TargetPattern", Need::Optional))
    for (size_t i = 0; i < entries->size(); ++i) {
      const nlohmann::json& entry = (*entries)[i];
      const bool endMarker = entry.is_string() && entry.get<std::string>() == SpawnPointController::kPatternEnd;
      if (!entry.is_string() || (!endMarker && entry.get<std::string>().find('-') == std::string::npos)) {
        fields.Errors().push_back({fields.File(), fields.PathOf("TargetPattern") + "[" + std::to_string(i) + "]",
                                   "\"end\" or a store letter and '-' (\"G-1\", \"E-1\", \"C-1\")",
                                   ShownValue(&entry)});
        continue;
      }
      pattern.push_back(entry.get<std::string>());
    }
  if (!pattern.empty() && pattern.back() == SpawnPointController::kPatternEnd) {
    const nlohmann::json shown(pattern.back());
    fields.Fail("TargetPattern", "a pattern whose last entry is not the end marker", &shown);
  }
  float loopMin = 5.0f, loopMax = 10.0f;
  fields.Float("LoopDelayTimeMin", loopMin, Need::Optional);
  fields.Float("LoopDelayTimeMax", loopMax, Need::Optional);
  if (loopMin < 0.0f || loopMax < loopMin) {
    const nlohmann::json shown(loopMax);
    fields.Fail("LoopDelayTimeMax", "a loop delay range with 0 <= LoopDelayTimeMin <= LoopDelayTimeMax", &shown);
  }
  std::string targetPoint, indicator;
  fields.Text("TargetPoint", targetPoint, Need::Optional);
  fields.Text("TargetIndicator", indicator, Need::Optional);
  return [pattern, loopMin, loopMax, targetPoint, indicator](engine::GameObject& object,
                                                             SpawnPointController& controller, GridOccuiedTypes kind) {
    controller.SpawnerType = kind;
    controller.TargetPattern = pattern;
    controller.LoopDelayTimeMin = loopMin;
    controller.LoopDelayTimeMax = loopMax;
    object.AddComponent<TargetPair>().SetTargetPath(targetPoint);
    if (kind == GridOccuiedTypes::HOUSE || kind == GridOccuiedTypes::MAIN_STREET)
      object.AddComponent<PathManager>().SetIndicatorPath(indicator);
  };
}

}  // namespace town
