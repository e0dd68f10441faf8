#pragma once
// The authored record of one level: grid size, where the board is placed,
// construction budgets, targets, starting money and which store kinds the level
// has. Fields in their declaration order, with the values a new record carries.
// The game only reads it; the fields marked "carried" are read by nothing and stay
// so that authored levels keep their shape.
#include "engine/math.h"

namespace town {

struct LevelData {
  int RoadCount = 1;         // road pieces at level start (construction tools)
  int DeleteCount = 0;       // road deletions at level start
  int HouseCount = 0;        // houses the player may place
  int GroceriesCount = 0;    // grocery stores the player may place
  int ElectronicsCount = 0;  // electronic stores the player may place
  int ClothesCount = 0;      // clothes stores the player may place
  int TargetDay = 10;        // becomes the day cycle's MaxDay on a fresh start
  int TargetMoney = 7000;    // becomes the day cycle's MaxCost
  int TargetHouse = 20;      // the level completes when this many stages are reached
  int BorrowMoney = 1000;    // carried
  int CurrentMoney = 2500;   // the starting money and wallet balance
  bool isZoomActivate = false;            // carried
  bool isCameraMovementActivate = false;  // carried
  float min_height = 200.0f;                 // carried
  engine::Vec2 min_x_range{50.0f, 400.0f};   // carried
  engine::Vec2 min_z_range{0.0f, 600.0f};    // carried
  float max_height = 500.0f;                 // carried
  engine::Vec2 max_x_range{200.0f, 400.0f};  // carried
  engine::Vec2 max_z_range{50.0f, 500.0f};   // carried
  float happenesBarDelay = 5.0f;             // carried
  engine::Vec3 Offset{0.0f, 0.0f, 0.0f};     // world position of the placed board
  // World rotation of the placed board, (x, y, z, w). A new record holds the zero
  // quaternion; authored records give a rotation.
  engine::Quat OffSetRotation{0.0f, 0.0f, 0.0f, 0.0f};
  bool IsWideLevel = false;                     // carried
  bool IsWideLevelTutorial = false;             // carried
  engine::Vec3 FirstPosition{0.0f, 0.0f, 0.0f};  // carried
  engine::Vec3 NextPosition{0.0f, 0.0f, 0.0f};   // carried
  int GridRowCount = 15;     // first argument of the grid build: cells along the second index
  int GridColumnCount = 15;  // second argument: cells along the first index
  bool LevelHasAnyGrocery = true;     // houses may show the no-grocery icon
  bool LevelHasAnyElectronic = true;  // the same for the no-electronic icon
  bool LevelHasAnyClothes = true;     // the same for the no-clothes icon
};

}  // namespace town
