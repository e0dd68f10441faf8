#pragma once
// The route side of a building template: the members its placement entry may give
// the spawn controller (trip pattern, loop delay range, target point, the house's
// off-screen marker), and the route components every building gets: a target pair
// on each, a route store on houses and the main street.
//
//   { "type": "SpawnerPlacement", ..., "TargetPattern": ["G-1", "end", "E-1"],
//     "LoopDelayTimeMin": 5, "LoopDelayTimeMax": 10, "TargetPoint": "Target",
//     "TargetIndicator": "Indicator" }
#include <functional>

#include "core/board_enums.h"

namespace engine {
class GameObject;
}

namespace town {

class JsonFields;
class SpawnPointController;
class TemplateReader;

// Building-template component types of the route side (none of their own yet: the
// route components come with the placement entry).
void RegisterRouteComponents(TemplateReader& reader);

// Reads the route members of a placement entry and returns the step that sets them
// on the building's new spawn controller and adds the route components for its
// kind (HOUSE, MAIN_STREET, or OFFICE for a store).
using RouteSetup = std::function<void(engine::GameObject&, SpawnPointController&, GridOccuiedTypes)>;
RouteSetup ReadRouteMembers(JsonFields& fields);

}  // namespace town
