#pragma once
// The physics queries of the scene: ray casts against the live colliders.
//
// Colliders are listed in a uniform grid over the ground plane (ColliderGrid), so a
// short ray tests only the colliders in the few cells it crosses, however big the
// board. Colliders that move are only marked; they are
// listed again just before the next query, so a query always sees the poses of the
// moment. Which colliders a moved object carries is found by walking its subtree once
// and then remembered until that subtree may have changed: a vehicle of many parts
// with one collider costs a move one look-up, not a walk over every part.
//
// Results never depend on the order colliders were listed in: all hits come by
// ascending distance, then ascending collider id, and the nearest hit of a tie is
// the one with the lower id. A collider leaves the world when it stops being live;
// one destroyed this frame is still hit until the end of the frame.
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/huge_pages.h"
#include "engine/collider.h"
#include "engine/collider_grid.h"
#include "engine/math.h"
#include "engine/scene.h"
#include "engine/tags.h"

namespace engine {

class Camera;

struct RaycastHit {
  Collider* collider = nullptr;
  // The collider's ColliderId, carried so a caller can tell hits apart without
  // reading the collider (on a big board, one read from memory per hit).
  uint32_t colliderId = 0;
  // The tag of the collider's object, carried for the same reason.
  TagId tag = kUntagged;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

enum class TriggerQuery : uint8_t { Include, Ignore };

// Layers are 0 to 31; a query takes a mask with bit n set for layer n. An object
// on a layer outside that range is hit only by the all-layers mask.
inline constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr float kUnlimited = std::numeric_limits<float>::infinity();

class PhysicsWorld final : public SceneSystem {
 public:
  // Half a board cell's edge: a ray a few units long crosses one to three cells, and
  // a cell lists the dozen or so pieces of about a quarter of a board cell.
  static constexpr float kDefaultCellSize = 10.0f;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest hit within maxDistance. A ray with a zero or non-finite direction or
  // origin, or a negative maxDistance, hits nothing. The direction need not be unit.
  std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers,
                                    TriggerQuery triggers = TriggerQuery::Include);
  // Every collider the ray meets, each once, by ascending distance then collider id.
  std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kUnlimited, uint32_t layerMask = kAllLayers,
                                     TriggerQuery triggers = TriggerQuery::Include);
  // The same hits written into `hits` (emptied first), whose room is kept from call to
  // call: a vehicle casting every frame into its own list allocates nothing once warm.
  void RaycastAll(const Ray& ray, std::vector<RaycastHit>& hits, float maxDistance = kUnlimited,
                  uint32_t layerMask = kAllLayers, TriggerQuery triggers = TriggerQuery::Include);
  // The nearest hit of the ray from the camera through a screen point (pixels, origin
  // at the bottom left).
  std::optional<RaycastHit> RaycastFromScreen(const Camera& camera, const Vec2& screen, float maxDistance = kUnlimited,
                                              uint32_t layerMask = kAllLayers,
                                              TriggerQuery triggers = TriggerQuery::Include);

  float CellSize() const { return grid_.CellSize(); }
  // Lists every collider again on cells of the new edge. Refuses (false) an edge
  // that is not a positive finite number and keeps the old one.
  bool SetCellSize(float size);

  int ColliderCount() const { return static_cast<int>(proxies_.size() - freeProxies_.size()); }

  void OnObjectMoved(GameObject& object) override;
  void OnObjectDestroyed(GameObject& object) override;
  void OnObjectRetagged(GameObject& object) override;

 private:
  friend class Collider;

  enum class Placement : uint8_t { None, Grid, Overflow };
  // What the world knows of one registered collider; indexed by the id the grid lists.
  // One cache line: on a big board the exact test of a candidate costs one read.
  struct alignas(64) Proxy {
    // The object's tag, if its number fits the room left in the line; else
    // kTagBeyondProxy, and a hit reads it from the object.
    static constexpr uint16_t kTagBeyondProxy = 0xFFFF;

    WorldShape shape;
    Collider* collider = nullptr;  // null: a free record
    uint32_t colliderId = 0;
    Placement placement = Placement::None;
    bool dirty = false;
    uint16_t tag = kUntagged;
  };
  static_assert(sizeof(Proxy) == 64);
  // One hit on its way to the caller; ordered by distance, then collider id.
  struct Candidate {
    uint32_t proxy = 0;
    uint32_t colliderId = 0;
    ShapeHit hit;
    bool operator<(const Candidate& other) const {
      return hit.distance != other.hit.distance ? hit.distance < other.hit.distance : colliderId < other.colliderId;
    }
  };
  struct RayQuery {
    Ray ray;  // unit direction
    float maxDistance = 0.0f;
    uint32_t layerMask = kAllLayers;
    TriggerQuery triggers = TriggerQuery::Include;
  };

  // The registered colliders in one object's subtree, as a walk last found them. A
  // record may name colliders that have left the subtree since (marking those again
  // is only wasted work), never miss one that is in it: whatever can bring a collider
  // into a subtree (registering, changing parent) forgets the records above it.
  static constexpr uint32_t kRememberedPerSubtree = 3;
  struct SubtreeColliders {
    enum class State : uint8_t { Unknown, Known, TooMany };  // TooMany: walked on every move
    State state = State::Unknown;
    uint8_t count = 0;
    uint32_t proxies[kRememberedPerSubtree] = {};
  };
  static_assert(sizeof(SubtreeColliders) == 16);

  void Register(Collider& collider);
  void CopyTag(Proxy& proxy) const;
  // Calls visit(collider) for each collider of this world on the object.
  template <class Visit>
  void ForEachColliderOn(const GameObject& object, Visit&& visit);
  RaycastHit ToRaycastHit(const Proxy& proxy, const ShapeHit& hit) const;
  void Unregister(Collider& collider);
  void MarkDirty(uint32_t proxy);
  // Walks the subtree marking its colliders; returns how many it found.
  uint32_t MarkSubtree(Transform& root, SubtreeColliders& record);
  void ForgetSubtreesFrom(const Transform* transform);
  void ReindexDirty();
  void Relist(uint32_t proxy);
  void RemoveFromOverflow(uint32_t proxy);

  static std::optional<RayQuery> MakeQuery(const Ray& ray, float maxDistance, uint32_t layerMask,
                                           TriggerQuery triggers);
  template <class OnHit, class StopAt>
  void Search(const RayQuery& query, OnHit&& onHit, StopAt&& stopAt);
  bool Accepts(const Collider& collider, const RayQuery& query) const;

  ColliderGrid grid_{kDefaultCellSize};
  std::vector<uint32_t> overflow_;  // not on the grid (too big, too far, not finite): tested by every query
  std::vector<Proxy, huge_pages::Allocator<Proxy>> proxies_;
  std::vector<uint32_t> freeProxies_;
  std::vector<uint32_t> dirty_;
  std::vector<Candidate> candidates_;  // scratch of RaycastAll
  std::vector<Transform*> walkStack_;  // scratch of MarkSubtree
  // Registered colliders on each object, by the object's slot: a walk passes over the
  // many parts without a collider without looking at their components.
  std::vector<uint32_t> collidersOnObject_;
  std::vector<SubtreeColliders> subtrees_;  // by the slot of the subtree's root object
  uint32_t nextColliderId_ = 1;
};

}  // namespace engine
