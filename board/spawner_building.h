#pragma once
// What the house, the store and the main street share as buildings being placed and
// edited: the pop-up with its rotate, move, delete and set buttons, the markers
// over the footprint cells, the body that shows the colour, the entrance cell and
// its preview, and the steps that set a building onto the board (entrance opened or
// snapped onto a road, footprint cells occupied). Each building says what its own
// buttons do and which cell is its entrance.
#include <string>
#include <vector>

#include "core/board_enums.h"
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui_controls.h"
#include "engine/visual.h"

namespace town {

struct RotationStep;

class GridBase;
class SpawnerPlacement;

// The parts named by the building template, as '/'-separated paths below the root.
struct BuildingParts {
  std::string popup;
  std::string setButton;
  std::string rotateButton;
  std::string moveButton;
  std::string deleteButton;
  std::string body;
  std::vector<std::string> areaPoints;
};

class SpawnerBuilding : public engine::Component {
 public:
  // The pop-up is lifted to this height above the board when it is shown.
  static constexpr float kPopupHeight = 17.0f;

  engine::Ref<GridBase> HalfWayGridBase;
  engine::Ref<engine::GameObject> Popup;
  engine::Ref<engine::Button> SetToGridButton;
  engine::Ref<engine::Visual> Body;
  std::vector<engine::Ref<engine::GameObject>> AreaPoints;

  void SetParts(BuildingParts parts) { parts_ = std::move(parts); }
  SpawnerPlacement* Placement() const;

  // ---- the pop-up buttons ----
  virtual void Rotate() = 0;
  virtual void MoveStore() = 0;
  virtual void DestoryStore() = 0;
  virtual void ActivateStore() = 0;

  // The pop-up leaves the building and hangs at kPopupHeight over where it was; the
  // building takes the placement rotation and turns to it.
  void SetStoreRotationAndPopup(int& rotation);
  // Clears the entrance preview: the cell is no longer previewed and its stub hides.
  void ResetHalfWayEdit();
  // Previews the entrance on the entrance cell when a building may take it; true
  // when it may.
  bool AddHalfWayEdit();
  // The preview ends: the stub is drawn for the scheduler's side.
  void RemoveEditHalfWay();
  // The cell the entrance would be on now; null off the board.
  virtual GridBase* EntranceCell() const;
  // A cell a building's entrance may take: empty or a road, and no other
  // building's entrance already.
  static bool EntranceUsable(const GridBase* cell);
  // The building may be set where it stands: its footprint cells are empty and its
  // entrance cell is ground, an open road end or a road that no other building's
  // driveway already ends on.
  bool CheckStoreAvailable() const;
  // Opens the entrance on its cell with `side` facing the building: steps the same
  // for every building; raiseEvent says whether a snap onto a road announces it.
  void SetEntrance(GridBase& entrance, PointType side, bool raiseEvent);
  // An entrance on a road links that road to its neighbour on the side that faces
  // the building; otherwise the entrance becomes an open half-way cell.
  static void AutoSnap(GridBase& gridBase, PointType side, bool raiseEvent);
  static void SetSpawnerGridAsOccupied(const engine::Vec2& pivotPosition, const engine::Vec2& occupiedArea,
                                       GridOccuiedTypes occupiedType);
  // Every footprint marker's cell is empty.
  bool AreaCellsEmpty() const;
  void ResetTools();

 protected:
  void Awake() override;
  // The building leaves the board: its stub hides, its pop-up goes, then itself.
  void RemoveFromBoard();
  void HideEntranceStub();
  void DestroyPopup();
  // What every building's turn does: the next rotation (the first time, 0 reads as
  // -360), the entrance preview cleared, the object turned, the entrance side and
  // offset taken from the building's own rotation table, the placement rotation
  // remembered. Returns the building's scheduler, null when it has none.
  SpawnerPlacement* TurnTo(int& rotation, bool isFirst, RotationStep (*table)(int));

 private:
  BuildingParts parts_;
};

}  // namespace town
