#pragma once
// A screen whose controls follow the balance (the tool bar's price buttons, the
// upgrade panel). The wallet asks every one in the scene to refresh after each
// change of money.
namespace town {

class IMoneyDependentScreen {
 public:
  virtual void RefreshAfterMoneyChange() = 0;

 protected:
  ~IMoneyDependentScreen() = default;
};

}  // namespace town
