#pragma once
// What a store asks of the scripted tutorial of the first level: its steps around
// the first customers and the first truck. The tutorial component implements it;
// the store finds it in the scene when it needs it (only in the tutorial level) and
// leaves those steps out while there is none.
#include <cstdint>

namespace town {

// The tutorial's steps around the first customers and the first truck.
class StoreTutorial {
 public:
  enum class Step : std::uint8_t { OTHER, DRAW_STORE_TO_HOUSE, WAIT_STOCK_TRUCK, DRAW_HOUSE_TO_STORE };
  // While the tutorial is not running every step reads OTHER.
  virtual Step CurrentStep() const = 0;
  virtual void SetStep(Step step) = 0;
  // The player may place a house now (after the first truck restocked the store).
  virtual void SetCanAddHouse(bool canAdd) = 0;

 protected:
  ~StoreTutorial() = default;
};

}  // namespace town
