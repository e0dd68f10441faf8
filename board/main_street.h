#pragma once
// The main street: authored on the board of every level, it sends the restocking
// trucks. It is edited like a house but turns the other way (-90 per press, from 0),
// finds its entrance from its placement cell and entrance offset instead of a
// marker, is never moved back to placement, and setting it takes no budget and
// raises no event.
#include <cstdint>

#include "board/spawner_building.h"

namespace town {

class MainStreet : public SpawnerBuilding {
 public:
  int _rotation = 0;
  int RequestGroceryMaxCount = 20;
  int RequestClothesMaxCount = 20;
  int RequestElectronicMaxCount = 20;

  void Rotate() override { RotateStore(); }
  void RotateStore();
  // The street is authored where it stands: there is no placement to go back to.
  void MoveStore() override {}
  void DestoryStore() override;
  void ActivateStore() override;
  GridBase* EntranceCell() const override;

 protected:
  void Start() override;
};

}  // namespace town
