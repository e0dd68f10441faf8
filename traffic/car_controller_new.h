#pragma once
// A vehicle on the road: a shopper car or a restocking truck. It drives its route
// one lane curve at a time; at the end of a lane its forward ray meets the next
// cell's junction point, where it picks a lane that leads to the next cell of its
// route, joins that cell's passing queue and drives on once junction control lets
// it. Each frame it stands still while the level is not running, waits for passing
// permission, yields to the vehicle in front, turns red when it stands too long
// and arrives when its ray meets the destination's arrival collider. When no lane
// leads on (a road was deleted), it waits up to 3 s for a repaired route, turns
// around if the new route starts behind it, or is taken off as a lost customer.
//
// The controller lives on the root of a pooled vehicle object; the pool resets it
// through PooledVehicle when a level ends.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board/junction_pool.h"
#include "board/spawner_colors.h"
#include "core/board_enums.h"
#include "economy/car_speed_receiver.h"
#include "engine/collider.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics_world.h"
#include "engine/spline.h"
#include "engine/spline_follower.h"
#include "engine/visual.h"
#include "traffic/pathfinding.h"
#include "traffic/pooled_vehicle.h"
#include "traffic/vehicle_route.h"

namespace town {

class CarSpawner;
class GridBase;
class PathNode;
class Store;
struct RoadSpline;

// A forward-ray hit kept from one frame to the next: the collider by weak handle
// (it may be gone by then), where the ray met it and how far along.
struct VehicleRayHit {
  engine::Ref<engine::Collider> collider;
  engine::Vec3 point{0.0f};
  float distance = 0.0f;

  bool Has() const { return static_cast<bool>(collider); }
  engine::GameObject* Object() const;
  // Takes this frame's hit. Making a handle reads the collider, on a big board a read
  // from memory; a vehicle meets the same junction point for many frames in a row,
  // and a collider id is never handed out twice, so for the same id the handle
  // already held is kept.
  void Take(const engine::RaycastHit& hit);

 private:
  uint32_t colliderId_ = 0;  // of the collider the handle names; 0: none taken
};

class CarControllerNew final : public engine::Component, public PooledVehicle, public ICarSpeedReceiver {
 public:
  enum class Direction : int32_t { forward = 0, backward = 1, none = 2 };
  enum class JunctionTypes : int32_t { CORNER = 0, DEFAULT = 1 };
  enum class CarType : int32_t { blue = 0, red = 1 };
  enum class CarStopTypes : int32_t {
    none = 0, type1 = 1, type2 = 2, type3 = 3, type4 = 4, type5 = 5, type6 = 6, type7 = 7, type8 = 8
  };
  enum class CarResumeTypes : int32_t {
    none = 0, type1 = 1, type2 = 2, type3 = 3, type4 = 4, type5 = 5, type6 = 6, type7 = 7, type8 = 8
  };
  // The yield decision the junction control records (see JunctionTrafficController).
  enum class CarWaitOtherCarTypes : int32_t {
    none = 0, type1 = 1, type2 = 2, type3 = 3, type4 = 4, type5 = 5, type6 = 6,
    type7 = 7, type8 = 8, type9 = 9, type10 = 10, type11 = 11, type12 = 12
  };

  // Where a vehicle's model sits on its root: leftCar (turned about) for backward
  // driving, rightCar for forward. The lane curves of the cells already run 5 units
  // right of the road's centre line, with a junction point on each lane entry, so
  // the model rides on the curve itself: shifted sideways, its forward ray would pass
  // beside the junction points (a junction point is 2 units wide).
  static inline const engine::Vec3 kLeftCarPosition{0.0f, -0.05f, -0.4f};
  static inline const engine::Vec3 kRightCarPosition{0.0f, -0.05f, -0.4f};
  // The two lanes of a road lie this far apart. Turning around, the model crosses to
  // the other lane and ends a little ahead of the root, so its ray starts at the
  // junction point where the opposite lane enters the cell it is leaving.
  static constexpr float kLaneSpacing = 10.0f;
  static inline const engine::Vec3 kTurnAroundPosition{-kLaneSpacing, -0.05f, 1.0f};
  static constexpr float kTurnYawTarget = -180.0f;
  static constexpr float kTurnYawRate = 0.3f;
  static constexpr float kTurnMoveRate = 1.5f;
  // Where a reset vehicle waits until it is sent out again.
  static inline const engine::Vec3 kResetPosition{26.61392f, 0.0f, 143.7778f};
  static constexpr float kResetYaw = 90.0f;
  // The follower counts as at the end of its curve beyond these percents.
  static constexpr float kCurveEndForward = 0.98f;
  static constexpr float kCurveEndBackward = 0.02f;
  // A vehicle closer than this to the one its ray meets asks the yield rule.
  static constexpr float kYieldDistance = 8.0f;
  // A vehicle stopped longer than this with no corner lane ahead is taken off at once.
  static constexpr float kCornerNoRoadStopLimit = 10.0f;
  // The ray starts this far above the model, over low kerbs and markers.
  static constexpr float kRayHeight = 2.0f;

  // ---- trip (car motion and lane choice) ----
  bool IsStockCar = false;
  VehicleRoute MyPath;
  PathNodeList myNewPath;
  engine::Ref<engine::GameObject> SourceSpawnerTransform;
  engine::Ref<engine::GameObject> TargetSpawner;
  engine::Ref<CarSpawner> spawnPoint;
  engine::Ref<engine::GameObject> target;  // cleared on reset; nothing else reads it
  SpawnerColors CarCollor = SpawnerColors::BLUE;
  Direction direction = Direction::none;
  engine::Ref<engine::GameObject> leftCar;
  engine::Ref<engine::GameObject> rightCar;
  engine::Ref<engine::GameObject> EngineTroubleModel;  // hidden on reset; optional
  engine::Ref<engine::GameObject> lastCollisionPoint;
  engine::Ref<engine::Spline> BeforeSpline;
  engine::Ref<engine::Spline> CurrentSpline;
  engine::Ref<GridBase> _selectedGridBase;
  engine::Ref<GridBase> _selectedCornerGridBase;
  engine::Ref<PathNode> _selectedPathNode;
  // The node of the corner road's lowest cell while the vehicle drives a corner lane:
  // it stands on that cell too, so the cell is not reset under it.
  engine::Ref<PathNode> _selectedCornerPathNode;
  engine::Ref<GridBase> BeforeGridBase;
  engine::Ref<GridBase> CurrentGridBase;
  engine::Vec3 newPosition{0.0f};
  float _waitForNewRouteTimeLeft = 0.0f;
  int _waitForNewRouteMaxTime = 3;
  engine::Ref<engine::GameObject> NoRoadIcon;

  // Read by every frame's step, so they sit together and next to the stop state
  // below: on a big board, whose vehicles are not in the cache, a frame then reads
  // few lines of each vehicle.
  engine::RememberingRef<engine::SplineFollower> follower;
  float carSpeed = 5.0f;
  engine::RememberingRef<engine::GameObject> carModel;
  JunctionTypes JunctionType = JunctionTypes::DEFAULT;
  bool isInJunction = false;
  bool isInJunctionStep2 = false;
  bool isInCornerJunction = false;
  bool isInCornerJunctionStep2 = false;
  bool HasDeletedRoadPath = false;
  bool IsNoRoadCar = false;
  bool IsNoRoadRotateActive = false;

  // ---- stops, waiting and arrival ----
  float collisionWidth = 5.0f;
  VehicleRayHit rayCar;
  VehicleRayHit rayKill;
  VehicleRayHit rayPoint;
  bool isCar = false;
  bool isKill = false;
  bool isPoint = false;
  std::vector<engine::Ref<CarControllerNew>> _currentCollidedCar;
  float dist = 0.0f;
  engine::Vec3 lastCarPosition{0.0f};
  float stopMaxTime = 5.0f;
  float stopResetTimeLeft = 0.0f;
  float stopResetTimeMax = 0.5f;
  float moveResetTimeLeft = 0.0f;
  float moveResetTimeMax = 0.5f;
  CarType carType = CarType::blue;
  engine::Vec4 defaultMat{1.0f};
  bool isEmojiActivate = false;
  float emojiStartTimer = 0.0f;
  float emojiStartTimerBase = 1.5f;
  bool SamedsCode = true;
  CarStopTypes CarStopType = CarStopTypes::none;
  CarResumeTypes CarResumeType = CarResumeTypes::none;
  CarWaitOtherCarTypes CarWaitOtherCarType = CarWaitOtherCarTypes::none;
  engine::Ref<engine::Visual> carMesh;
  engine::Ref<engine::Visual> carMesh2;
  engine::Vec4 redCarMat{0.86f, 0.12f, 0.12f, 1.0f};
  // Each emoji's first child is its off-screen marker, on while that child is shown.
  std::vector<engine::Ref<engine::GameObject>> emojis;

  // Paths below the vehicle's root of its authored parts, resolved when it wakes:
  // the two model placements, their meshes, the no-road icon, the emojis and the
  // optional engine-trouble model. An empty path leaves the part unset.
  struct Parts {
    std::string leftCar;
    std::string rightCar;
    std::string carMesh;
    std::string carMesh2;
    std::string noRoadIcon;
    std::string engineTrouble;
    std::vector<std::string> emojis;
  };
  void SetParts(Parts parts) { parts_ = std::move(parts); }

  // ---- lane choice ----
  // The forward ray met a collider tagged with "junction" in it.
  void SetNewJunction(const VehicleRayHit& hit);
  // The cell after the first appearance of `currentGrid` in MyPath, or null.
  GridBase* GetNextGrid(const GridBase& currentGrid) const;
  // The side (or, with IsCorner, the next cell's corner) by which the route leaves
  // `currentGridBase`; the node's building side on the route's last cell.
  PointType FindNextGridBaseEnterPoint(const GridBase& currentGridBase, bool IsCorner, PointType enterPoint) const;
  // The active corner lanes that could carry the vehicle from `current` to the
  // adjacent `target` cell, in the fixed order of the cells examined.
  std::vector<const RoadSpline*> CornerEnterPoints(const GridBase& current, const GridBase& target) const;

  // ---- route and removal ----
  // Offers a new route; it is taken only when it fits where the vehicle is.
  void ChangePath(const PathNodeList& newPath);
  // Takes the vehicle off the road: on arrival (a store receives it), after no-road
  // handling (IsNoRoadCar: the loss is booked) or when junction control gives up on it.
  void DestroyCar(bool IsNoRoadCar);
  void LostMoney();
  void ResetAllVariables() override;
  void SetFirstColor();
  void StopCar();
  void ResumeCar();
  // The speed switch changed: the vehicle drives at the new car speed.
  void ApplyCarSpeed(float speed) override;

  ~CarControllerNew() override;

  // How long the vehicle has stood since it last drove on, in seconds.
  float StopTimeLeft() const { return stopTimeLeft_; }
  void SetStopTimeLeft(float seconds);
  // How many vehicles have stood longer than junction control's stuck limit: the
  // junction step of every cell looks for stuck vehicles only while there are any,
  // instead of reading each permitted vehicle every frame.
  static int StoodPastStuckLimit() { return stoodPastStuckLimit_; }
  // Whether a vehicle whose handle has this slot may stand past the limit: false means
  // none does, so a queue's entries are checked without reading their vehicles. Slots
  // are counted over every scene, so this is only ever a first look.
  static bool MayStandPastStuckLimit(engine::SlotId id) {
    const size_t word = id.index / 64;
    return word < slotsPastStuckLimit_.size() && (slotsPastStuckLimit_[word] >> (id.index % 64) & 1) != 0;
  }

  // ---- per-frame stages ----
  void CarMovementControl();
  void Drive();
  void CheckCollision();
  bool IsNearAnyTrafficIndicator(const engine::GameObject& currentEmoji) const;

  // ---- sale labels (a customer leaving a store) ----
  int GetStoreCost(const Store& _store) const;
  void EarnMoney(Store& store);
  void NoStock(Store& store);

  // The store whose target point is TargetSpawner, or null (the trip ends at home).
  Store* TargetStore() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Regular and corner entry at a junction point.
  void EnterRegularJunction(GridBase& cell, PointType pointType, const VehicleRayHit& hit);
  void EnterCornerJunction(GridBase& cell, PointType pointType, const VehicleRayHit& hit);
  // Takes the chosen lane: the follower runs it from its start.
  void TakeLane(const RoadSpline& lane, const VehicleRayHit& hit);
  // CornerEnterPoints into `lanes`, emptied first.
  void CollectCornerEnterPoints(const GridBase& current, const GridBase& target,
                                std::vector<const RoadSpline*>& lanes) const;
  const RoadSpline* PickLane(const std::vector<const RoadSpline*>& candidates);
  void ClearNoRoadState();
  void RestoreModelAfterTurn();
  void HandleNoRoad(GridBase& cell, const VehicleRayHit& hit, bool atRegularPoint);
  void StartTurnAround(const VehicleRayHit& hit);
  void TurnAroundStep();
  // Leaves the car list of the cell it stands on.
  void LeaveStandingCell();
  void ReleasePermissions(bool cornerFirst);
  void TakeOffRoad();

  void ShowEmoji();
  void HideEmojis();
  void SetMeshColor(const engine::Vec4& color);
  // The colliders of the two model bodies, which the forward ray starts inside.
  void RememberOwnBodies();
  bool IsOwnBody(const engine::RaycastHit& hit);
  bool AtCurveEnd() const;
  float FrameTime() const;

  // The per-frame ones first, right after the stop state above.
  float stopTimeLeft_ = 0.0f;
  static inline int stoodPastStuckLimit_ = 0;
  static inline std::vector<uint16_t> pastStuckLimitAtSlot_;  // by slot index, over all scenes
  // One bit a slot, set while its count above is not zero: what the junction step
  // reads, small enough to stay in the cache on the biggest board.
  static inline std::vector<uint64_t> slotsPastStuckLimit_;
  // The forward ray's hits, read only while the ray's rule runs: one list shared by
  // all vehicles, so the room the hits are written to is always in the cache, and a
  // warm game casts without allocating.
  static constexpr size_t kRoomForRayHits = 16;
  static constexpr size_t kRoomForLanes = 8;
  static inline std::vector<engine::RaycastHit> rayHits_;
  // The bodies' colliders, and their ColliderIds once learnt: a body's collider joins
  // the physics world only after this vehicle woke (and a hidden body not at all), so
  // its id is learnt at the first hit on it. Until then a hit is matched by address,
  // and only a match is read to confirm it: other vehicles' hits are never fetched.
  std::array<const engine::Collider*, 2> ownBodyColliders_{};
  std::array<engine::SlotId, 2> ownBodies_{};
  std::array<uint32_t, 2> ownBodyColliderIds_{};
  uint8_t ownBodyCount_ = 0;
  // The colour the bodies were last painted. Nothing else paints them, so a vehicle
  // driving on after a stop need not write its colour into both every frame.
  std::optional<engine::Vec4> paintedColor_;
  // The last answer of GetNextGrid, asked every frame for the cell the vehicle stands
  // on (and by the vehicle behind it): it holds while the route and every handle it
  // was worked out from stay the same, and saves reading the cells and nodes again.
  struct NextGridAnswer {
    const GridBase* cell = nullptr;
    uint64_t routeVersion = 0;
    uint64_t sceneReleases = 0;
    GridBase* next = nullptr;
  };
  mutable NextGridAnswer nextGridAnswer_;
  Parts parts_;
  // Lane choice's lists, kept for the same reason.
  std::vector<const RoadSpline*> laneCandidates_;
  std::vector<const RoadSpline*> cornerLanes_;
};

}  // namespace town
