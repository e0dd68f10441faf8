#include "engine/physics_world.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/camera.h"

namespace engine {

PhysicsWorld::PhysicsWorld(Scene&) {}

PhysicsWorld::~PhysicsWorld() {
  for (Proxy& proxy : proxies_)
    if (proxy.collider) proxy.collider->world_ = nullptr;
}

// ---- registration -----------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  uint32_t p;
  if (!freeProxies_.empty()) {
    p = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    p = static_cast<uint32_t>(proxies_.size());
    proxies_.emplace_back();
  }
  if (collider.colliderId_ == 0) collider.colliderId_ = nextColliderId_++;
  collider.world_ = this;
  collider.proxy_ = p;
  proxies_[p] = Proxy{};
  proxies_[p].collider = &collider;
  proxies_[p].colliderId = collider.colliderId_;
  CopyTag(proxies_[p]);
  MarkDirty(p);
  const uint32_t object = collider.Owner().Id().index;
  if (object >= collidersOnObject_.size()) collidersOnObject_.resize(object + 1, 0);
  ++collidersOnObject_[object];
  ForgetSubtreesFrom(&collider.GetTransform());
}

void PhysicsWorld::CopyTag(Proxy& proxy) const {
  const TagId tag = proxy.collider->Owner().TagNumber();
  proxy.tag = tag < Proxy::kTagBeyondProxy ? static_cast<uint16_t>(tag) : Proxy::kTagBeyondProxy;
}

RaycastHit PhysicsWorld::ToRaycastHit(const Proxy& proxy, const ShapeHit& hit) const {
  const TagId tag = proxy.tag != Proxy::kTagBeyondProxy ? proxy.tag : proxy.collider->Owner().TagNumber();
  return RaycastHit{proxy.collider, proxy.colliderId, tag, hit.point, hit.normal, hit.distance};
}

void PhysicsWorld::Unregister(Collider& collider) {
  const uint32_t p = collider.proxy_;
  if (proxies_[p].placement == Placement::Grid) grid_.Remove(p);
  if (proxies_[p].placement == Placement::Overflow) RemoveFromOverflow(p);
  proxies_[p] = Proxy{};
  freeProxies_.push_back(p);
  collider.world_ = nullptr;
  --collidersOnObject_[collider.Owner().Id().index];
}

// The count per object lets a walk pass over the many parts without a collider
// without looking at their components.
template <class Visit>
void PhysicsWorld::ForEachColliderOn(const GameObject& object, Visit&& visit) {
  const uint32_t slot = object.Id().index;
  if (slot >= collidersOnObject_.size() || collidersOnObject_[slot] == 0) return;
  for (const auto& component : object.Components())
    if (auto* collider = dynamic_cast<Collider*>(component.get()); collider && collider->world_ == this) visit(*collider);
}

void PhysicsWorld::MarkDirty(uint32_t p) {
  Proxy& proxy = proxies_[p];
  if (!proxy.collider || proxy.dirty) return;  // a remembered collider may be gone
  proxy.dirty = true;
  dirty_.push_back(p);
}

// The scene sends this for every change of parent as well as for moves, so a subtree
// that brings colliders under new ancestors always makes them forget what they held.
void PhysicsWorld::OnObjectMoved(GameObject& object) {
  if (ColliderCount() == 0) return;
  const uint32_t slot = object.Id().index;
  if (slot >= subtrees_.size()) subtrees_.resize(slot + 1);
  SubtreeColliders& record = subtrees_[slot];
  uint32_t found = record.count;
  if (record.state == SubtreeColliders::State::Known)
    for (uint32_t i = 0; i < record.count; ++i) MarkDirty(record.proxies[i]);
  else
    found = MarkSubtree(object.GetTransform(), record);
  if (found > 0) ForgetSubtreesFrom(object.GetTransform().Parent());
}

void PhysicsWorld::OnObjectDestroyed(GameObject& object) {
  // The slot goes to a new object: what this one held says nothing about that one.
  if (const uint32_t slot = object.Id().index; slot < subtrees_.size()) subtrees_[slot] = SubtreeColliders{};
}

void PhysicsWorld::OnObjectRetagged(GameObject& object) {
  ForEachColliderOn(object, [&](Collider& collider) { CopyTag(proxies_[collider.proxy_]); });
}

uint32_t PhysicsWorld::MarkSubtree(Transform& root, SubtreeColliders& record) {
  uint32_t found = 0;
  walkStack_.assign(1, &root);
  while (!walkStack_.empty()) {
    Transform* t = walkStack_.back();
    walkStack_.pop_back();
    ForEachColliderOn(t->Owner(), [&](Collider& collider) {
      MarkDirty(collider.proxy_);
      if (found < kRememberedPerSubtree) record.proxies[found] = collider.proxy_;
      ++found;
    });
    walkStack_.insert(walkStack_.end(), t->Children().begin(), t->Children().end());
  }
  const bool fits = found <= kRememberedPerSubtree;
  record.state = fits ? SubtreeColliders::State::Known : SubtreeColliders::State::TooMany;
  record.count = static_cast<uint8_t>(fits ? found : 0);
  return found;
}

void PhysicsWorld::ForgetSubtreesFrom(const Transform* transform) {
  for (; transform; transform = transform->Parent())
    if (const uint32_t slot = transform->Owner().Id().index; slot < subtrees_.size())
      subtrees_[slot].state = SubtreeColliders::State::Unknown;
}

bool PhysicsWorld::SetCellSize(float size) {
  if (!std::isfinite(size) || size <= 0.0f) return false;
  grid_.Reset(size);
  overflow_.clear();
  for (uint32_t p = 0; p < proxies_.size(); ++p) {
    if (!proxies_[p].collider) continue;
    proxies_[p].placement = Placement::None;
    MarkDirty(p);
  }
  return true;
}

// ---- listing ------------------------------------------------------------------------

void PhysicsWorld::ReindexDirty() {
  if (dirty_.empty()) return;
  // Reading the poses back calls nothing, so the list cannot grow meanwhile.
  for (const uint32_t p : dirty_) {
    Proxy& proxy = proxies_[p];
    if (proxy.collider && proxy.dirty) proxy.shape = proxy.collider->ComputeWorldShape();
  }
  // Many at once (a board that appeared in one go): the grid is laid out once for all
  // of them. A single one, a vehicle that moved, leaves growing the grid to Place.
  if (dirty_.size() > 1) {
    std::optional<Bounds> all;
    for (const uint32_t p : dirty_) {
      if (!proxies_[p].collider || !proxies_[p].dirty) continue;
      const Bounds bounds = proxies_[p].shape.WorldBounds();
      if (!grid_.Listable(bounds)) continue;
      all = all ? Bounds{glm::min(all->min, bounds.min), glm::max(all->max, bounds.max)} : bounds;
    }
    if (all) grid_.Reserve(*all);
  }
  for (const uint32_t p : dirty_)
    if (proxies_[p].collider && proxies_[p].dirty) Relist(p);
  dirty_.clear();
}

void PhysicsWorld::Relist(uint32_t p) {
  Proxy& proxy = proxies_[p];
  proxy.dirty = false;
  if (grid_.Place(p, proxy.shape.WorldBounds())) {
    if (proxy.placement == Placement::Overflow) RemoveFromOverflow(p);
    proxy.placement = Placement::Grid;
  } else if (proxy.placement != Placement::Overflow) {
    overflow_.push_back(p);
    proxy.placement = Placement::Overflow;
  }
}

void PhysicsWorld::RemoveFromOverflow(uint32_t p) {
  const auto it = std::find(overflow_.begin(), overflow_.end(), p);
  if (it == overflow_.end()) return;
  *it = overflow_.back();  // the order of this list never shows in results
  overflow_.pop_back();
}

// ---- queries --------------------------------------------------------------------------

std::optional<PhysicsWorld::RayQuery> PhysicsWorld::MakeQuery(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                              TriggerQuery triggers) {
  if (!IsFinite(ray.origin) || !IsFinite(ray.direction) || std::isnan(maxDistance) || maxDistance < 0.0f)
    return std::nullopt;
  const float length = glm::length(ray.direction);
  if (!(length > 0.0f) || !std::isfinite(length)) return std::nullopt;
  // A direction that is already unit is kept bit for bit, so the distances match
  // what the caller would work out from its own ray.
  const Vec3 direction = std::abs(length - 1.0f) > 1e-6f ? ray.direction / length : ray.direction;
  return RayQuery{Ray{ray.origin, direction}, maxDistance, layerMask, triggers};
}

bool PhysicsWorld::Accepts(const Collider& collider, const RayQuery& query) const {
  if (query.triggers == TriggerQuery::Ignore && collider.isTrigger) return false;
  if (query.layerMask == kAllLayers) return true;
  const int layer = collider.Owner().Layer();
  return layer >= 0 && layer < 32 && ((query.layerMask >> layer) & 1u) != 0;
}

// Feeds onHit every accepted hit; a collider listed in several cells may come more
// than once. stopAt(distance at which the ray leaves the current cell) may end the
// walk early.
template <class OnHit, class StopAt>
void PhysicsWorld::Search(const RayQuery& query, OnHit&& onHit, StopAt&& stopAt) {
  ReindexDirty();
  // The exact test reads only the world's copy of the shape; the collider itself
  // (flag, layer) only for a real hit.
  auto test = [&](uint32_t p) {
    const Proxy& proxy = proxies_[p];
    const std::optional<ShapeHit> hit = IntersectRay(proxy.shape, query.ray, query.maxDistance);
    if (hit && Accepts(*proxy.collider, query)) onHit(Candidate{p, proxy.colliderId, *hit});
  };
  for (const uint32_t p : overflow_) test(p);

  class Tests final : public ColliderGrid::Visitor {
   public:
    Tests(decltype(test)& test, std::remove_reference_t<StopAt>& stopAt) : test_(test), stopAt_(stopAt) {}
    void Candidate(uint32_t id) override { test_(id); }
    bool Done(float leaveDistance) override { return stopAt_(leaveDistance); }

   private:
    decltype(test)& test_;
    std::remove_reference_t<StopAt>& stopAt_;
  } tests(test, stopAt);
  grid_.Walk(query.ray, query.maxDistance, tests);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                TriggerQuery triggers) {
  const std::optional<RayQuery> query = MakeQuery(ray, maxDistance, layerMask, triggers);
  if (!query) return std::nullopt;
  std::optional<Candidate> best;
  Search(
      *query,
      [&](const Candidate& candidate) {
        if (!best || candidate < *best) best = candidate;
      },
      // Nothing listed only in later cells can come nearer than where the ray leaves this one.
      [&](float leaveDistance) { return best && best->hit.distance < leaveDistance; });
  if (!best) return std::nullopt;
  return ToRaycastHit(proxies_[best->proxy], best->hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                                 TriggerQuery triggers) {
  std::vector<RaycastHit> hits;
  RaycastAll(ray, hits, maxDistance, layerMask, triggers);
  return hits;
}

void PhysicsWorld::RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance, uint32_t layerMask,
                              TriggerQuery triggers) {
  hits.clear();
  const std::optional<RayQuery> query = MakeQuery(ray, maxDistance, layerMask, triggers);
  if (!query) return;
  candidates_.clear();
  Search(
      *query, [&](const Candidate& candidate) { candidates_.push_back(candidate); }, [](float) { return false; });
  // Copies of one collider have the same distance and id, so they end up side by side.
  std::sort(candidates_.begin(), candidates_.end());
  candidates_.erase(std::unique(candidates_.begin(), candidates_.end(),
                                [](const Candidate& a, const Candidate& b) { return a.proxy == b.proxy; }),
                    candidates_.end());
  hits.reserve(candidates_.size());
  for (const Candidate& candidate : candidates_)
    hits.push_back(ToRaycastHit(proxies_[candidate.proxy], candidate.hit));
}

std::optional<RaycastHit> PhysicsWorld::RaycastFromScreen(const Camera& camera, const Vec2& screen, float maxDistance,
                                                          uint32_t layerMask, TriggerQuery triggers) {
  return Raycast(camera.ScreenPointToRay(screen), maxDistance, layerMask, triggers);
}

}  // namespace engine
