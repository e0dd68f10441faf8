#include "engine/transform.h"

#include <algorithm>

#include "engine/scene.h"

namespace engine {

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  MarkMoved();
}

void Transform::SetLocalRotation(const Quat& r) {
  localRotation_ = glm::normalize(r);
  MarkMoved();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  MarkMoved();
}

void Transform::SetLocalPose(const Vec3& position, const Quat& rotation) {
  localPosition_ = position;
  localRotation_ = glm::normalize(rotation);
  MarkMoved();
}

bool Transform::Settled() const {
  if (settledAtTreeMove_ == root_->treeMoves_) return true;
  if (localDirty_) return false;
  if (parent_ && (!parent_->Settled() || parent_->worldVersion_ != parentVersionSeen_)) return false;
  settledAtTreeMove_ = root_->treeMoves_;
  return true;
}

void Transform::Refresh() const {
  if (settledAtTreeMove_ == root_->treeMoves_) return;
  if (parent_) parent_->Refresh();
  if (localDirty_ || (parent_ && parent_->worldVersion_ != parentVersionSeen_)) {
    // Translation times rotation times scale, written out: the same numbers as the
    // two matrix products, without their work on known zeros and ones.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    if (parent_) {
      localToWorld_ = parent_->localToWorld_ * local;
      worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
      parentVersionSeen_ = parent_->worldVersion_;
    } else {
      localToWorld_ = local;
      worldRotation_ = localRotation_;
    }
    localDirty_ = false;
    ++worldVersion_;
  }
  settledAtTreeMove_ = root_->treeMoves_;
}

PoseStamp Transform::Stamp() const {
  Refresh();
  return PoseStamp{root_->owner_.Id(), root_->treeMoves_, root_, owner_.GetScene().ReleasedCount()};
}

const Mat4& Transform::LocalToWorld() const {
  Refresh();
  return localToWorld_;
}

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

Quat Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}

Vec3 Transform::LossyScale() const { return parent_ ? parent_->LossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(p, 1.0f)) : p);
}

void Transform::SetRotation(const Quat& r) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * r : r);
}

void Transform::SetPose(const Vec3& position, const Quat& rotation) {
  if (!parent_) return SetLocalPose(position, rotation);
  SetLocalPose(Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(position, 1.0f)),
               glm::inverse(parent_->Rotation()) * rotation);
}

Vec3 Transform::EulerAngles() const { return ToEulerDegrees(Rotation()); }
void Transform::SetEulerAngles(const Vec3& degrees) { SetRotation(EulerDegrees(degrees)); }
Vec3 Transform::LocalEulerAngles() const { return ToEulerDegrees(localRotation_); }
void Transform::SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerDegrees(degrees)); }

Vec3 Transform::Forward() const { return Rotation() * kForward; }
Vec3 Transform::Right() const { return Rotation() * kRight; }
Vec3 Transform::Up() const { return Rotation() * kUp; }

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
  SetRotation(LookRotation(worldTarget - Position(), up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(LocalToWorld()) * Vec4(world, 1.0f));
}

Vec3 Transform::TransformDirection(const Vec3& local) const { return Rotation() * local; }

bool Transform::SetParent(Transform* parent, bool keepWorldPose) {
  if (parent == parent_) return true;
  if (parent && parent->IsChildOf(*this)) return false;
  const Vec3 position = Position();
  const Quat rotation = Rotation();
  const Vec3 scale = LossyScale();
  // The tree it leaves changed too: a stamp taken in it must not hold for this subtree.
  ++root_->treeMoves_;
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorldPose) {
    if (parent_) {
      localPosition_ = Vec3(glm::inverse(parent_->LocalToWorld()) * Vec4(position, 1.0f));
      localRotation_ = glm::normalize(glm::inverse(parent_->Rotation()) * rotation);
      localScale_ = scale / parent_->LossyScale();
    } else {
      localPosition_ = position;
      localRotation_ = rotation;
      localScale_ = scale;
    }
  }
  // The whole subtree changed parent: systems hear of it whatever they read since.
  SetTreeRoot(parent_ ? *parent_->root_ : *this);
  localDirty_ = true;
  ++root_->treeMoves_;
  owner_.GetScene().NotifyMoved(owner_);
  owner_.GetScene().RefreshActivation(owner_);
  return true;
}

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  parent_ = nullptr;
}

Transform* Transform::Child(int index) const {
  return index >= 0 && index < ChildCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

int Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(siblings.begin() + SiblingIndex());
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const Transform* child : current->children_)
      if (child->owner_.Name() == name) {
        next = child;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(current);
}

// A pose that is not settled has only unsettled descendants (a child settles only
// by first settling its parents), so systems hear of a subtree once per change from
// a settled pose.
void Transform::MarkMoved() {
  const bool settled = Settled();
  localDirty_ = true;
  ++root_->treeMoves_;
  if (settled) owner_.GetScene().NotifyMoved(owner_);
}

void Transform::SetTreeRoot(Transform& root) {
  // Recursive, not a work list: hierarchies are a few levels deep, and a vehicle
  // taken from its pool must not allocate. A count remembered from the old tree
  // means nothing in the new one.
  root_ = &root;
  settledAtTreeMove_ = ~uint64_t{0};
  for (Transform* child : children_) child->SetTreeRoot(root);
}

}  // namespace engine
