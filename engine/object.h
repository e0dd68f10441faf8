#pragma once
// Base of everything a scene owns (objects and components), and the weak handle
// that refers to one without keeping it alive.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <type_traits>

#include "engine/object_arena.h"

namespace engine {

class Scene;

// Index into the scene's slot table plus the generation the slot had when the
// object was made. A slot reused by a later object has a higher generation, so an
// old id can never reach the new occupant.
struct SlotId {
  uint32_t index = std::numeric_limits<uint32_t>::max();
  uint32_t generation = 0;
  bool operator==(const SlotId&) const = default;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() = default;

#if !defined(__SANITIZE_ADDRESS__)
  // Scene objects come from the object arena (see object_arena.h). Not under the
  // address checker, which must see each object's own allocation to catch a use
  // after it was freed.
  static void* operator new(std::size_t size) { return object_arena::Allocate(size); }
  static void operator delete(void* memory, std::size_t size) noexcept { object_arena::Release(memory, size); }
  // A class aligned beyond the arena's room keeps the global heap's aligned form.
  static void* operator new(std::size_t size, std::align_val_t alignment) { return ::operator new(size, alignment); }
  static void operator delete(void* memory, std::size_t size, std::align_val_t alignment) noexcept {
    ::operator delete(memory, size, alignment);
  }
#endif

  SlotId Id() const { return id_; }
  Scene& GetScene() const { return *scene_; }

 private:
  friend class Scene;
  Scene* scene_ = nullptr;
  SlotId id_;
};

// A weak handle to a scene object or component. It reads as empty once the target
// has been destroyed (at the end of the frame in which Destroy was called).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) {  // NOLINT: implicit from a pointer on purpose, like a plain reference
    if (target) {
      scene_ = &target->GetScene();
      id_ = target->Id();
    }
  }
  template <class U>
  Ref(const Ref<U>& other) : scene_(other.scene_), id_(other.id_) {  // NOLINT: upcast
    static_assert(std::is_base_of_v<T, U>);
  }

  T* Get() const;
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return scene_ == other.scene_ && id_ == other.id_; }
  SlotId Id() const { return id_; }

 private:
  template <class U>
  friend class Ref;
  template <class U>
  friend class RememberingRef;
  Scene* scene_ = nullptr;
  SlotId id_;
};

// A weak handle that remembers what it last resolved to. While nothing has left the
// scene since (see Scene::ReleasedCount), a handle resolves as it did, so reading it
// then touches neither the scene's slot table nor the target: on a big board each of
// those is a read from memory. Twice the size of a Ref; for handles read every frame.
template <class T>
class RememberingRef {
 public:
  RememberingRef() = default;
  RememberingRef(T* target) : ref_(target) {}           // NOLINT: implicit, like Ref
  RememberingRef(const Ref<T>& ref) : ref_(ref) {}      // NOLINT: implicit, like Ref

  T* Get() const;  // defined with the scene
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  const Ref<T>& Handle() const { return ref_; }

 private:
  static constexpr uint64_t kNeverResolved = std::numeric_limits<uint64_t>::max();
  Ref<T> ref_;
  mutable T* resolved_ = nullptr;
  mutable uint64_t releasesAtResolve_ = kNeverResolved;
};

}  // namespace engine
