#pragma once
// A simple player for the runner: it looks at the board the way a person looks at
// the screen and acts only through the pointer, as a person would (the menu's tap,
// the tool bar's buttons, drags across cells). Each time it is free it takes the
// first of these that applies:
//   1. on the start menu, tap to play; on the weekly report, close it;
//   2. a building on the board whose entrance is not joined to the town's road
//      network (the main street's, else the largest piece of road) gets a road of
//      straight steps over free ground to the nearest network cell;
//   3. when the road tool has too few pieces for that road, lay the pieces left
//      from the network's end towards the building (the tool offers a pack only
//      once its pieces run out), then buy a pack if the wallet allows, else wait;
//   4. when part of that road is off the screen or under the tool bar, first drag
//      the board (from empty ground, as a player pans) to bring it into view;
//   5. a house asks for a kind of store the town lacks and the budget has one: open
//      the store tool of that kind, tap a free place near the roads where it fits,
//      and set it with its pop-up (autoplayer_stores.cpp); with no such place it
//      opens nothing, and closes the store tools if they are open;
//   6. when the wallet holds more than a reserve for roads and stores, tap a store,
//      buy upgrades on its panel (speed or size for a store whose queue is full,
//      else the cheapest open track) and close the panel (autoplayer_upgrades.cpp).
//      An upgrade panel it finds open with nothing to buy is closed.
// A building whose road did not take after a few tries is left for a while, so one
// stubborn building does not keep the player from the others.
// It thinks once every few frames and pauses between gestures longer than a double
// tap takes (a press soon after a release zooms the board, as it would for a person),
// so its play is steady and the same for the same seed.
#include <cstdint>
#include <map>
#include <vector>
#include <optional>
#include <string>

#include "app/play/pointer_gesture.h"
#include "app/play/road_planner.h"
#include "core/board_enums.h"
#include "economy/upgrade.h"

namespace engine {
class Camera;
class GameObject;
class Input;
class Scene;
}  // namespace engine

namespace town {

class SpawnerBuilding;
class Store;

class Autoplayer {
 public:
  // Roads drawn for a building before it is left alone for kRestFrames.
  static constexpr int kMaxTries = 3;
  static constexpr int kRestFrames = 600;
  // The most a pan moves the finger in one drag, and per frame, in pixels.
  static constexpr float kPanStep = 200.0f;
  static constexpr float kPanSpeed = 12.0f;
  // Frames between two decisions when there is nothing to do.
  static constexpr int kThinkInterval = 30;
  // How far a drag goes past each cell's centre: entering a cell takes the finger
  // past its centre line, so each step overshoots and comes back.
  static constexpr float kOvershoot = 7.0f;
  // World units the finger moves per frame along a drag.
  static constexpr float kDragStep = 4.0f;
  // Real seconds from the end of one gesture to the next press: more than the board's
  // 0.3 s double-tap window, at any frame rate.
  static constexpr double kSettleSeconds = 0.35;
  // Money kept back from upgrades for road packs and stores.
  static constexpr int kUpgradeReserve = 1500;
  // Frames a store whose tap opened nothing is left before it is tapped again.
  static constexpr int kUpgradeRestFrames = 1200;

  Autoplayer(engine::Scene& scene, const engine::Camera* camera) : scene_(scene), camera_(camera) {}

  // One frame: feeds the gesture under way or decides the next one.
  void Step(engine::Input& input);
  // What it did last, for the runner's log.
  const std::string& LastAction() const { return lastAction_; }

 private:
  std::optional<PointerGesture> Decide();
  std::optional<PointerGesture> StartPlay();
  std::optional<PointerGesture> CloseWeeklyReport();
  std::optional<PointerGesture> ConnectABuilding();
  std::optional<PointerGesture> SetAPlacedStore();
  std::optional<PointerGesture> PlaceAStore();
  std::optional<StoreTypes> WantedStoreKind() const;
  // Free ground near the roads where a 3x2 store and its entrance fit.
  std::optional<CellIndex> StorePlace() const;
  std::optional<PointerGesture> CloseStoreTools();
  // The tap on a store buy button or close button of an open upgrade panel.
  std::optional<PointerGesture> UseUpgradePanel();
  // A tap on a store worth upgrading now.
  std::optional<PointerGesture> UpgradeAStore();
  // The track to buy next at `store`, when the wallet allows one.
  std::optional<Upgrade::UpgradeTypes> WantedUpgrade(const Store& store) const;
  // A tap on a screen-space widget's centre.
  std::optional<PointerGesture> TapWidget(const engine::GameObject& widget) const;
  // The road's drag, or a pan that brings it into view first (`isPan` says which);
  // nothing when neither can be made.
  std::optional<PointerGesture> DrawOrPan(const std::vector<CellIndex>& road, bool& isPan) const;
  // The buildings the route side knows (houses, the main street, stores), the main
  // street first: a short list, where a scene search walks every component.
  std::vector<const SpawnerBuilding*> Buildings() const;
  std::vector<CellIndex> TownNetworkOf(const BoardSnapshot& board, const std::vector<const SpawnerBuilding*>& buildings) const;
  std::vector<engine::Vec3> DragPoints(const std::vector<CellIndex>& road) const;
  // Where on the screen a board point lies, when a finger can touch it there.
  std::optional<engine::Vec2> Touchable(const engine::Vec3& point) const;

  engine::Scene& scene_;
  const engine::Camera* camera_;
  std::optional<PointerGesture> gesture_;
  int waitFrames_ = 0;
  double settleUntil_ = 0.0;  // the scene's unscaled clock
  int64_t frame_ = 0;
  // Per building: roads drawn for it that did not join it yet, and the frame until
  // which it is left alone.
  std::map<std::string, int> tries_;
  std::map<std::string, int64_t> restUntil_;
  // The store tapped for its upgrade panel, and per store the frame until which it
  // is not tapped again.
  std::string upgradeTapped_;
  std::map<std::string, int64_t> upgradeRestUntil_;
  std::string lastAction_;
};

}  // namespace town
