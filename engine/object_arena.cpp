#include "engine/object_arena.h"

#include <array>
#include <atomic>
#include <mutex>
#include <new>

#include "engine/huge_pages.h"

namespace engine::object_arena {
namespace {

constexpr std::size_t kClasses = kLargestPooled / kAlignment;

struct FreeEntry {
  FreeEntry* next;
};

class Arena {
 public:
  void* Allocate(std::size_t size) {
    const std::size_t rounded = RoundUp(size);
    const std::lock_guard lock(mutex_);
    FreeEntry*& head = free_[rounded / kAlignment - 1];
    if (head) {
      FreeEntry* entry = head;
      head = entry->next;
      return entry;
    }
    if (static_cast<std::size_t>(end_ - next_) < rounded) NewBlock();
    void* memory = next_;
    next_ += rounded;
    return memory;
  }

  void Release(void* memory, std::size_t size) noexcept {
    const std::lock_guard lock(mutex_);
    FreeEntry*& head = free_[RoundUp(size) / kAlignment - 1];
    head = new (memory) FreeEntry{head};
  }

 private:
  static std::size_t RoundUp(std::size_t size) { return size == 0 ? kAlignment : (size + kAlignment - 1) & ~(kAlignment - 1); }

  // The rest of the old block is left unused: at most one object's worth.
  void NewBlock() {
    next_ = static_cast<char*>(huge_pages::AllocateBlock(huge_pages::kPageSize));
    end_ = next_ + huge_pages::kPageSize;
  }

  std::mutex mutex_;
  std::array<FreeEntry*, kClasses> free_{};
  char* next_ = nullptr;
  char* end_ = nullptr;
};

// Never destroyed: objects of static lifetime may be freed after the end of main.
Arena& TheArena() {
  static Arena* arena = new Arena();
  return *arena;
}

std::atomic<std::size_t> allocations{0};

}  // namespace

std::size_t AllocationCount() { return allocations.load(std::memory_order_relaxed); }

void* Allocate(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (size > kLargestPooled) return ::operator new(size);
  return TheArena().Allocate(size);
}

void Release(void* memory, std::size_t size) noexcept {
  if (!memory) return;
  if (size > kLargestPooled) return ::operator delete(memory);
  TheArena().Release(memory, size);
}

}  // namespace engine::object_arena
