#include "engine/huge_pages.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::huge_pages {

void* AllocateBlock(std::size_t bytes) {
  if (bytes > std::numeric_limits<std::size_t>::max() - kPageSize) throw std::bad_alloc();
  const std::size_t rounded = std::max(kPageSize, (bytes + kPageSize - 1) / kPageSize * kPageSize);
  void* block = std::aligned_alloc(kPageSize, rounded);
  if (!block) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  // Only a request: a system without huge pages to give maps ordinary ones.
  madvise(block, rounded, MADV_HUGEPAGE);
#endif
  return block;
}

void ReleaseBlock(void* block) noexcept { std::free(block); }

}  // namespace engine::huge_pages
