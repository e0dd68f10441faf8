#pragma once
// Memory the kernel is asked to back with 2 MB pages instead of 4 KB ones.
//
// A big board's frame reads its largest tables (the scene's slot table, the physics
// records and grid cells, the update list) at random places. On ordinary pages nearly
// every such read also misses the processor's address cache; a huge page covers five
// hundred times as much. Where the system gives no huge pages (or the build is not
// for Linux), ordinary pages serve and only the layout differs.
#include <cstddef>
#include <memory>

namespace engine::huge_pages {

inline constexpr std::size_t kPageSize = std::size_t{2} << 20;

// A block of at least `bytes`, in whole huge pages and aligned to one. Throws
// std::bad_alloc when out of memory.
void* AllocateBlock(std::size_t bytes);
// Gives back a block from AllocateBlock (null does nothing).
void ReleaseBlock(void* block) noexcept;

// For the big tables: a request of a huge page or more gets a block of its own, a
// smaller one the ordinary heap (a table that stays small costs nothing extra).
template <class T>
class Allocator {
 public:
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}  // NOLINT: rebinding, as the standard allocator does

  T* allocate(std::size_t n) {
    if (n * sizeof(T) < kPageSize) return std::allocator<T>().allocate(n);
    return static_cast<T*>(AllocateBlock(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n * sizeof(T) < kPageSize) return std::allocator<T>().deallocate(p, n);
    ReleaseBlock(p);
  }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::huge_pages
