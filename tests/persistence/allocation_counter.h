#pragma once
// Counts the bytes the program asks for through operator new while a scope is open,
// so a test can show that a hostile file cannot make the reader allocate more than a
// small multiple of its own size.
#include <cstddef>

namespace town::test {

class AllocationCounter {
 public:
  AllocationCounter();
  ~AllocationCounter();
  AllocationCounter(const AllocationCounter&) = delete;
  AllocationCounter& operator=(const AllocationCounter&) = delete;
  std::size_t Bytes() const;
};

}  // namespace town::test
