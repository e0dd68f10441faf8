#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the
// parent/child tree. World values are derived from the chain of parents and cached.
//
// A move touches only the moved transform: its descendants find out when they are
// read, by comparing the world version their parent had when they last computed
// theirs. A vehicle is a tree of many objects, moved every frame and mostly never
// read, so a move must not walk the tree. Each root counts the moves in its tree,
// so a pose in a tree where nothing moved (a board cell's lane curves, read by every
// vehicle driving them) is known to hold without a look up the chain.
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class GameObject;

// Proof that a world pose still holds, checked at the root of the pose's tree
// instead of at the transform itself: the root counts every move and every change of
// parent in its tree, and all of the tree's transforms share it. Scene::PoseHolds
// checks one.
class Transform;

struct PoseStamp {
  SlotId root;  // the root's object; never resolves when never taken
  uint64_t treeMoves = 0;
  // The root itself, and the scene's release count then: while that count stays, the
  // root is read without resolving its slot.
  const Transform* rootTransform = nullptr;
  uint64_t releases = std::numeric_limits<uint64_t>::max();
};

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& Owner() const { return owner_; }

  const Vec3& LocalPosition() const { return localPosition_; }
  const Quat& LocalRotation() const { return localRotation_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& r);
  void SetLocalScale(const Vec3& s);
  void SetLocalPose(const Vec3& position, const Quat& rotation);

  Vec3 Position() const;
  Quat Rotation() const;
  // Product of the scales up the chain; exact while no parent is rotated against a
  // non-uniform scale, which the game never does.
  Vec3 LossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& r);
  void SetPose(const Vec3& position, const Quat& rotation);
  Vec3 EulerAngles() const;  // world rotation in degrees
  void SetEulerAngles(const Vec3& degrees);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(const Vec3& degrees);

  Vec3 Forward() const;  // world +z of this object
  Vec3 Right() const;
  Vec3 Up() const;
  void Translate(const Vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void LookAt(const Vec3& worldTarget, const Vec3& up = kUp);

  const Mat4& LocalToWorld() const;
  // Grows whenever the world pose may have changed (this or an ancestor moved or
  // changed parent); equal versions mean an unchanged LocalToWorld.
  uint64_t WorldVersion() const {
    Refresh();
    return worldVersion_;
  }
  // Taken now: while it holds, WorldVersion and LocalToWorld stay as they are now.
  PoseStamp Stamp() const;
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;  // rotation only

  Transform* Parent() const { return parent_; }
  // Re-parents; with keepWorldPose the object stays where it is in the world.
  // A null parent makes it a root. Refuses (returns false) to parent an object
  // under itself or one of its descendants.
  bool SetParent(Transform* parent, bool keepWorldPose = true);
  const std::vector<Transform*>& Children() const { return children_; }
  int ChildCount() const { return static_cast<int>(children_.size()); }
  Transform* Child(int index) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform& Root();
  // Finds a descendant by a '/'-separated path of names ("Body/Wheel"), inactive
  // objects included.
  Transform* Find(std::string_view path) const;

 private:
  friend class GameObject;
  friend class Scene;
  // The world pose is about to change: the pose is marked stale here and only here,
  // and systems hear of it when it was settled (read since its last change).
  void MarkMoved();
  // After a change of parent: the subtree belongs to another tree now.
  void SetTreeRoot(Transform& root);
  // No move on the chain up to the root since this world pose was computed.
  bool Settled() const;
  // Computes the world pose again where a move on the chain made it stale.
  void Refresh() const;
  void DetachFromParent();

  // The first cache line holds all that the settled check and the chain walk read, so
  // a pose that holds (a lane curve under a vehicle, on a board too big for the cache)
  // costs one read of this transform and one of its root.
  GameObject& owner_;
  Transform* parent_ = nullptr;
  Transform* root_ = this;
  mutable uint64_t settledAtTreeMove_ = ~uint64_t{0};  // root_->treeMoves_ when last found settled
  // On a root: moves and changes of parent in its tree so far, a subtree leaving it
  // and the root itself joining another tree included.
  uint64_t treeMoves_ = 0;
  mutable uint64_t worldVersion_ = 0;        // grows with each compute of the world pose
  mutable uint64_t parentVersionSeen_ = 0;   // the parent's worldVersion_ at that compute
  mutable bool localDirty_ = true;           // own pose or parent changed since the last compute
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_ = kIdentity;
  Vec3 localPosition_{0.0f};
  Quat localRotation_ = kIdentity;
  Vec3 localScale_{1.0f};
  std::vector<Transform*> children_;
};

}  // namespace engine
