#pragma once
// A building's vehicle spawner: puts a vehicle on the building's exit curve, keeps
// vehicles from leaving too close behind each other, caps how many vehicles of a
// colour may be out at once, configures the vehicle for its trip and, for a
// customer leaving a store, settles the sale. Vehicles come from the pools when the
// tuning value PoolingActive is 1, otherwise they are fresh clones of carModel.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/spawner_colors.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/object_template.h"
#include "engine/spline.h"
#include "traffic/pathfinding.h"

namespace town {

class CarControllerNew;
class LevelStateManager;
class SpawnerPlacement;

class CarSpawner : public engine::Component {
 public:
  // The curve a vehicle follows out of the building; authored.
  engine::Ref<engine::Spline> spline;
  bool isForward = true;
  // The vehicle cloned when pooling is off; without one, the template of the pool of
  // that kind ("Car", or "Truck" on the main street and for trucks).
  std::shared_ptr<const engine::ObjectTemplate> carModel;
  // Parent of the clones made when pooling is off; the building itself when unset.
  engine::Ref<engine::GameObject> tempTransform;
  // The vehicles this spawner sent that are still out.
  std::vector<engine::Ref<CarControllerNew>> cars;
  int _carSpawnDistanceMin = 20;
  int _carSpawnDistanceMax = 20;
  float _carSpawnDistance = 20.0f;
  // The exit point: the position of the spawner object's second child.
  engine::Vec3 _spawnerPointPosition{0.0f};
  std::map<SpawnerColors, int> _carMaxCountsAccordingToColor;
  // The level's stage manager (its colour materials tint the vehicles) and this
  // building's spawn controller (its placement record), found when it starts.
  engine::Ref<LevelStateManager> _levelStateManager;
  engine::Ref<SpawnerPlacement> _spawnPointController;
  int maxCarCount = 5;  // kept for the authored record; no rule reads it

  // The path below the spawner's object of the exit curve (the first Spline at or
  // below that object); resolved when it wakes. The exit point is always the
  // spawner object's second child.
  void SetSplinePath(std::string splinePath);

  // A vehicle on its way along `path`, or null when spacing or the colour cap refuses.
  CarControllerNew* SpawnCar(const PathNodeList& path, engine::GameObject* sourceSpawner,
                             engine::GameObject* targetSpawner, SpawnerColors spawnerColor, bool fromStore,
                             bool IsStockCar);
  // Spacing allows a vehicle to leave now.
  bool CheckCarSpawnDistance();
  int GetCarCount(SpawnerColors searchingColor) const;
  // The vehicle is no longer out (it arrived or was taken off the road).
  void RemoveCar(const CarControllerNew& car);

  // This spawner belongs to the main street (it sends trucks).
  bool IsMainStreet() const;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::GameObject* TakeVehicleObject(bool truck);
  void ReadExitPoint();
  // The exit curve from its path, once the path and the curve both exist.
  void ResolveSpline();
  void SettleSale(CarControllerNew& car, engine::GameObject* sourceSpawner);

  std::string splinePath_;
};

}  // namespace town
