/*
 * Turns a "CarSpawner" entry of a building template into a function that adds the component to an
 * object and fills it in. Registration ties the type name to the reading function, which checks
 * the fields once, while the template is read. The function it returns carries the values and can
 * be applied to an object later.
 */
#include "traffic/vehicle_component_readers.h"

#include <string>

#include "board/json_fields.h"
#include "board/template_reader.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "traffic/car_spawner.h"

namespace town {
namespace {

using Need = JsonFields::Need;
using Configure = std::function<void(engine::GameObject&)>;

// { "type": "CarSpawner", "spline": "ExitCurve", "isForward": true,
//   "carSpawnDistanceMin": 20, "carSpawnDistanceMax": 20, "maxCarCount": 5 }
// on the spawner's own object, whose second child is the exit point.
Configure ReadCarSpawner(JsonFields& fields) {
  std::string splinePath;
  bool isForward = true;
  int distanceMin = 20, distanceMax = 20, maxCarCount = 5;
  fields.Text("spline", splinePath, Need::Required);
  fields.Bool("isForward", isForward, Need::Optional);
  fields.Int("carSpawnDistanceMin", distanceMin, Need::Optional, 0);
  fields.Int("carSpawnDistanceMax", distanceMax, Need::Optional, 0);
  fields.Int("maxCarCount", maxCarCount, Need::Optional, 0);
  // Equal bounds pass, as the defaults of 20 and 20 do. A template that sets only the minimum, say
  // to 30, fails because the maximum stays 20.
  if (distanceMax < distanceMin) {
    const nlohmann::json shown(distanceMax);
    fields.Fail("carSpawnDistanceMax", "a spacing range with carSpawnDistanceMin <= carSpawnDistanceMax", &shown);
  }
  // Values are captured by copy because these locals are gone by the time an object is built.
  return [=](engine::GameObject& object) {
    auto& spawner = object.AddComponent<CarSpawner>();
    spawner.SetSplinePath(splinePath);
    spawner.isForward = isForward;
    spawner._carSpawnDistanceMin = distanceMin;
    spawner._carSpawnDistanceMax = distanceMax;
    // The current spacing starts at the lower bound of the range.
    spawner._carSpawnDistance = static_cast<float>(distanceMin);
    spawner.maxCarCount = maxCarCount;
  };
}

}  // namespace

void RegisterVehicleComponents(TemplateReader& reader) { reader.Register("CarSpawner", ReadCarSpawner); }

}  // namespace town
