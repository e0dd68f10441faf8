#pragma once
// Where scene objects live: every GameObject and component is carved from large
// blocks the kernel is asked to back with huge pages, in the order they are made.
//
// A big board holds hundreds of thousands of objects, and a frame touches a few of
// each vehicle's (its parts' poses, its colliders, its curve follower) scattered over
// hundreds of megabytes. With ordinary pages nearly every such read also misses the
// address cache of the processor; on 2 MB pages the whole scene fits in it. Carving
// in order keeps a vehicle's parts, made one after the other, next to each other.
//
// Freed memory is kept for the next object of the same size class, never handed back
// to the system: a scene's objects come and go in the same few sizes (pooled
// vehicles, board cells), so the arena stays as big as the biggest scene was.
#include <cstddef>

namespace engine::object_arena {

// Room for `size` bytes, aligned for any object of ordinary alignment. Sizes above
// kLargestPooled come from the global heap. Throws std::bad_alloc when out of memory.
void* Allocate(std::size_t size);
// Gives back memory from Allocate of the same size (null does nothing).
void Release(void* memory, std::size_t size) noexcept;
// How many times Allocate was called: objects made from freed room are allocations
// too, which a count of the global heap's would miss.
std::size_t AllocationCount();

inline constexpr std::size_t kAlignment = 16;
inline constexpr std::size_t kLargestPooled = 4096;

}  // namespace engine::object_arena
