#pragma once
// The touch interpreter of the board. Every touch on the board goes through it: each
// frame it reads the primary pointer and, by the current input action, draws roads
// (here), deletes them, feeds building placement, or hands drags, pinches and double
// taps to the camera rig. Drawing: a drag that starts on a road or a building's
// entrance links each cell it enters to the one before, one road piece per step, and
// a finger that skips cells fills the gap one step at a time. A step that joins two
// pieces of the network tells traffic to look for routes again. The grid build lays
// the level's initial road through ConnectNewRaod, exactly as a finger would.
// One per scene: the first published in Instance; a second one switches off and goes.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/board_layers.h"
#include "board/board_services.h"
#include "board/house_types.h"
#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/event.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics_world.h"

namespace engine {
class Camera;
}

namespace town {

class CameraFollow;
class CameraParentController;
class EntranceBuilding;
class GridBase;

class DoubleWay : public engine::Component, public RoadDrawing {
 public:
  enum class InputActionTypes : uint8_t {
    NONE = 0,
    DRAW_ROAD = 1,
    DELETE_ROAD = 2,
    ADD_STORE = 3,
    ADD_STORE_3X2 = 4,
    ADD_HOUSE = 5,
    EDITABLE = 6,
    MOVE_CAMERA = 7,
    ZOOM = 8
  };
  enum class Draw : int32_t { doubleRoad = 0, Road = 1 };

  // A finger counts as entering a neighbour once it is this far from the centre of
  // the cell the road has reached: past the neighbour's centre line for a straight
  // step with 20-unit cells.
  static constexpr float kEnterNeighbourDistance = 25.0f;
  // A gap fill takes at most this many steps, more than any board's diagonal.
  static constexpr int kMaxFillSteps = 251;

  static inline DoubleWay* Instance = nullptr;

  // ---- the drag ----
  bool IsFirstDrawFromSpawner = false;  // the drag started on a building's entrance
  bool CanDraw = false;                 // a drag is drawing
  uint32_t LayerMask = kBoardLayerMask;
  Draw DrawType = Draw::doubleRoad;  // touches are read only while this is doubleRoad
  engine::Ref<GridBase> BeforeGrid;   // the cell before the current one
  engine::Ref<GridBase> CurrentGrid;  // the cell the road has reached
  // The road network changed: every trip scheduler marks its routes for recomputation.
  engine::Event<> OnNewRoadCreated;

  // ---- the action, set by the tools and by placement ----
  InputActionTypes CurrentInputActionType = InputActionTypes::DRAW_ROAD;
  InputActionTypes DefaultInputActionType = InputActionTypes::DRAW_ROAD;
  StoreTypes StoreType = StoreTypes::GROCERY;
  HouseTypes HouseType = HouseTypes::NONE;

  void SetInputActionToDeleteRoad() { CurrentInputActionType = InputActionTypes::DELETE_ROAD; }
  void SetInputActionToAddHouse() { CurrentInputActionType = InputActionTypes::ADD_HOUSE; }
  void SetInputActionToAddStore() { CurrentInputActionType = InputActionTypes::ADD_STORE; }
  void SetInputActionToAddStore3x2() { CurrentInputActionType = InputActionTypes::ADD_STORE_3X2; }
  void ResetCurrentInputActionType() { CurrentInputActionType = DefaultInputActionType; }
  void DrawRoad() { CurrentInputActionType = DefaultInputActionType; }

  // ---- RoadDrawing ----
  void SetCurrentGrid(GridBase* grid) override;
  // One drawing step from CurrentGrid onto `currentHitGridBase`.
  void ConnectNewRaod(GridBase& currentHitGridBase) override;
  void RaiseNewRoadCreated() override { OnNewRoadCreated.Invoke(); }

  // ---- the steps of a drag ----
  bool IsDrawableRoad(const engine::RaycastHit& hit, bool firstTouch) const;
  void FirstGridTouch(const engine::RaycastHit& hit);
  bool IsDiffirentGrid(const GridBase& currentHitGridBase, const engine::Vec3& hitPoint) const;
  static bool IsNeighBor(const GridBase& a, const GridBase& b);
  void FillEmptyArea(GridBase& hitGridBase);
  GridBase* FindNearestGrid(const GridBase& hitGridBase) const;
  void DeleteRoad(const engine::RaycastHit& hit);

  // Records this press's unscaled time; true when it came within the double-tap
  // limit of the press that the last release ended.
  bool CheckDoubleTap();
  bool IsPointerOverUIObject() const;

  // The buildings whose entrances the current drag has joined.
  const std::vector<engine::Ref<engine::Component>>& SpawnersForFindPath() const { return _spawnersForFindPath; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // The phases of one frame's pointer, by action.
  void OnPress(InputActionTypes action, const engine::Touch& touch);
  void OnHold(InputActionTypes action, const engine::Touch& touch);
  void OnRelease(InputActionTypes action, const engine::Touch& touch);
  void DrawingStep(GridBase& cell, const engine::Vec3& point);
  // The road tool's no-moves-left notice; the budget stays at 0.
  void NoRoadPiecesLeft();
  // False, with the tool bar rebuilt and the action back to drawing, when the
  // building the action places has no budget left.
  bool PlacementBudgetLeft();
  void Place(engine::TouchPhase phase, const engine::Touch& touch);
  void Pan(engine::TouchPhase phase);
  void Pinch(engine::TouchPhase phase);

  std::optional<engine::RaycastHit> Ray(const engine::Vec2& screen) const;
  static GridBase* CellOf(const engine::RaycastHit& hit);
  engine::Camera* RayCamera() const;
  bool AtMapView() const;
  void AddSpawner(EntranceBuilding* building);
  // A CLEANED cell that a drag touches again is a normal road.
  void Reactivate(GridBase& cell);
  void HidePreview(GridBase* cell) const;

  std::vector<engine::Ref<engine::Component>> _spawnersForFindPath;
  float _currentTouchTime = 0.0f;
  float _prevTouchTime = 0.0f;
  float _doubleTapLimit = 0.3f;
  engine::Ref<CameraParentController> _cameraParentController;
  engine::Ref<CameraFollow> _cameraFollow;
};

}  // namespace town
