// Huge-page memory for the big tables: whole aligned pages for big requests, the
// ordinary heap for small ones, and a clear failure for impossible sizes.
#include "engine/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace engine::huge_pages {
namespace {

bool PageAligned(const void* p) { return reinterpret_cast<uintptr_t>(p) % kPageSize == 0; }

TEST(HugePages, ABlockIsWholePagesAlignedToOne) {
  for (size_t bytes : {size_t{1}, kPageSize - 1, kPageSize, kPageSize + 1}) {
    void* block = AllocateBlock(bytes);
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(PageAligned(block)) << bytes;
    // Every byte of the whole pages is the caller's.
    const size_t whole = (bytes + kPageSize - 1) / kPageSize * kPageSize;
    std::memset(block, 0x5A, whole);
    EXPECT_EQ(static_cast<unsigned char*>(block)[whole - 1], 0x5A);
    ReleaseBlock(block);
  }
  ReleaseBlock(nullptr);
}

TEST(HugePages, AnImpossibleSizeFailsAsOutOfMemory) {
  EXPECT_THROW(AllocateBlock(std::numeric_limits<size_t>::max()), std::bad_alloc);
  EXPECT_THROW(AllocateBlock(std::numeric_limits<size_t>::max() - kPageSize / 2), std::bad_alloc);
}

TEST(HugePages, ATableKeepsItsValuesAsItGrowsPastAPage) {
  std::vector<uint64_t, Allocator<uint64_t>> table;
  const size_t count = 3 * kPageSize / sizeof(uint64_t);
  for (size_t i = 0; i < count; ++i) table.push_back(i * 2654435761u);
  EXPECT_TRUE(PageAligned(table.data()));
  for (size_t i = 0; i < count; ++i) ASSERT_EQ(table[i], i * 2654435761u) << i;
  // Shrunk below a page, it moves back to the ordinary heap, values intact.
  table.resize(100);
  table.shrink_to_fit();
  for (size_t i = 0; i < table.size(); ++i) ASSERT_EQ(table[i], i * 2654435761u) << i;
}

TEST(HugePages, OverAlignedRecordsKeepTheirAlignmentInSmallTables) {
  struct alignas(64) Record {
    char bytes[64];
  };
  std::vector<Record, Allocator<Record>> small(3);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(small.data()) % 64, 0u);
}

}  // namespace
}  // namespace engine::huge_pages
