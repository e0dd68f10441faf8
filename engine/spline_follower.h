#pragma once
// Moves its object along a Spline at a speed in world units per second of game
// time, forward (towards percent 1) or backward (towards 0). It stops at the end
// it runs towards, without overshooting, and raises EndReached on the frame it
// arrives. Vehicles use it to drive their lane curves cell by cell: at the end of
// one curve they are put on the next.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/spline.h"

namespace engine {

class SplineFollower : public Component {
 public:
  enum class Direction { Forward, Backward };

  // Raised once per arrival, after the object was placed on the end. Listeners may
  // put the follower on another curve or restart it.
  Event<> EndReached;

  // Puts the follower on a curve at a percent and places the object there at once.
  // A null curve detaches it: the object stays where it is.
  void SetSpline(Ref<Spline> spline, float startPercent = 0.0f);
  Spline* GetSpline() const { return spline_.Get(); }
  // Jumps to a percent of the current curve (clamped to [0, 1]) and places the
  // object there; it may then arrive at the end again.
  void Restart(float percent);
  float Percent() const { return static_cast<float>(percent_); }

  // World units per second; a negative speed counts as 0. Speed 0 holds the object
  // in place (a vehicle waiting for permission).
  void SetSpeed(float unitsPerSecond) { speed_ = unitsPerSecond > 0.0f ? unitsPerSecond : 0.0f; }
  float Speed() const { return speed_; }
  void SetDirection(Direction direction) { direction_ = direction; }
  Direction GetDirection() const { return direction_; }
  // Switched off, the follower neither moves nor places the object, which is then
  // free for other motion (a vehicle turning around on the spot).
  void SetFollow(bool follow) { follow_ = follow; }
  bool Follow() const { return follow_; }

  // Whether the object's rotation is set as well as its position; on by default.
  void SetFollowRotation(bool followRotation) { followRotation_ = followRotation; }
  bool FollowRotation() const { return followRotation_; }
  // On (the default), the object looks along its direction of travel. Off, it
  // always looks along the curve's own direction, so running backward it drives in
  // reverse; vehicles whose model has a second placement turned about for backward
  // runs want this.
  void SetFaceTravelDirection(bool faceTravel) { faceTravel_ = faceTravel; }
  bool FaceTravelDirection() const { return faceTravel_; }

 protected:
  void Update() override;

 private:
  void PlaceObject(const Spline& spline);

  RememberingRef<Spline> spline_;  // read every frame
  double percent_ = 0.0;
  int tableEntry_ = 0;  // where the last point was found in the curve's table
  float speed_ = 0.0f;
  Direction direction_ = Direction::Forward;
  bool follow_ = true;
  bool followRotation_ = true;
  bool faceTravel_ = true;
};

}  // namespace engine
