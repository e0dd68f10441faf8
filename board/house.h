#pragma once
// A house: placed by the player or authored on the board, it sends shopping cars
// (its trip scheduler does). While it is edited it can be turned a quarter at a
// time, moved (back to placement) or deleted; setting it occupies its cell, opens
// its entrance and takes one from the house budget. Above it a request icon shows
// what it lacks: a road, or a store of a kind it keeps asking for in vain.
#include <cstdint>
#include <string>

#include "board/house_types.h"
#include "board/spawner_building.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace town {

class House : public SpawnerBuilding {
 public:
  enum class IconTypes : std::uint8_t { NONE = 0, NO_ROAD = 1, NO_GROCERY = 2, NO_CLOTHES = 3, NO_ELECTRONIC = 4 };
  using HouseTypes = town::HouseTypes;

  // The icon grows to this scale and back while it blinks.
  static constexpr float kBlinkScale = 1.3f;
  static constexpr float kBlinkSeconds = 0.5f;
  static constexpr int kBlinkLoops = 4;

  int _rotation = -360;
  // The request icon; its first child holds the image.
  engine::Ref<engine::GameObject> HouseIcon;
  bool IsUserCreateThis = false;
  IconTypes IconType = IconTypes::NO_ROAD;
  HouseTypes HouseType = HouseTypes::NONE;
  std::string NoRoadSprite = "NoRoad";
  std::string NoGrocerySprite = "NoGrocery";
  std::string NoClothesSprite = "NoClothes";
  std::string NoElectronicSprite = "NoElectronic";
  int GroceryRequestCount = 0;
  int ClothesRequestCount = 0;
  int ElectronicRequestCount = 0;
  int RequestGroceryMaxCount = 20;
  int RequestClothesMaxCount = 20;
  int RequestElectronicMaxCount = 20;

  void SetIconPath(std::string path) { iconPath_ = std::move(path); }

  // ---- editing ----
  void Rotate() override { RotateStore(false); }
  // isFirst only rewrites a rotation of 0 as -360; otherwise the house turns +90.
  void RotateStore(bool isFirst);
  void MoveStore() override;
  void DestoryStore() override;
  void ActivateStore() override;
  // The entrance the turned house would have is one a building may take.
  bool CheckRotateSpawnerPositionAvailability() const;

  // ---- the request icon ----
  void SetIcon(IconTypes iconType);
  void ResetIcon(IconTypes iconType);
  void BlinkIcon();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ShowIcon(const std::string& sprite, IconTypes iconType);
  void SetRouteIndicator(bool isShown);
  bool LevelHasKind(IconTypes iconType) const;

  std::string iconPath_;
};

}  // namespace town
