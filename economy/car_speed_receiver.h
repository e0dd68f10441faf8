#pragma once
// A vehicle that takes the car speed in force: its own speed and the follow speed
// of its spline follower. The play-state controller hands the new speed to every
// one in the scene when the speed switch changes.
namespace town {

class ICarSpeedReceiver {
 public:
  virtual void ApplyCarSpeed(float speed) = 0;

 protected:
  ~ICarSpeedReceiver() = default;
};

}  // namespace town
