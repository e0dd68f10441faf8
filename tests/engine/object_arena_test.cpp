// The arena scene objects are made from: room of every size, aligned, apart from
// each other, and given back room used again instead of growing.
#include "engine/object_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "engine/game_object.h"
#include "engine/scene.h"

namespace engine {
namespace {

using object_arena::Allocate;
using object_arena::Release;

bool Overlap(const std::pair<uintptr_t, size_t>& a, const std::pair<uintptr_t, size_t>& b) {
  return a.first < b.first + b.second && b.first < a.first + a.second;
}

TEST(ObjectArena, RoomOfEverySizeIsAlignedWritableAndApart) {
  const std::vector<size_t> sizes{0, 1, 15, 16, 17, 100, 328, 1000, 4095, 4096, 4097, 100000};
  std::vector<std::pair<uintptr_t, size_t>> taken;
  std::vector<std::pair<void*, size_t>> held;
  for (int round = 0; round < 3; ++round)
    for (size_t size : sizes) {
      void* memory = Allocate(size);
      ASSERT_NE(memory, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(memory) % object_arena::kAlignment, 0u) << size;
      std::memset(memory, 0xAB, size);
      const std::pair<uintptr_t, size_t> range{reinterpret_cast<uintptr_t>(memory), std::max<size_t>(size, 1)};
      for (const auto& other : taken) EXPECT_FALSE(Overlap(range, other)) << "size " << size;
      taken.push_back(range);
      held.emplace_back(memory, size);
    }
  for (const auto& [memory, size] : held) Release(memory, size);
  Release(nullptr, 16);  // nothing to give back
}

TEST(ObjectArena, RoomGivenBackIsUsedAgainInsteadOfGrowing) {
  // Like vehicles sent back to their pool and out again: the same room every time.
  constexpr int kObjects = 5000;
  constexpr size_t kSize = 200;
  std::set<void*> firstRound;
  std::vector<void*> held;
  for (int round = 0; round < 4; ++round) {
    for (int i = 0; i < kObjects; ++i) held.push_back(Allocate(kSize));
    if (round == 0) firstRound.insert(held.begin(), held.end());
    for (void* memory : held) EXPECT_TRUE(firstRound.count(memory)) << "round " << round;
    for (void* memory : held) Release(memory, kSize);
    held.clear();
  }
  // Room of another size class is not handed out for this one.
  void* other = Allocate(2 * kSize);
  EXPECT_FALSE(firstRound.count(other));
  Release(other, 2 * kSize);
}

class Part : public Component {};

TEST(ObjectArena, SceneObjectsAndComponentsComeFromTheArena) {
  Scene scene;
  const size_t before = object_arena::AllocationCount();
  GameObject& object = scene.CreateObject("Car");
  object.AddComponent<Part>();
  const size_t made = object_arena::AllocationCount() - before;
#if defined(__SANITIZE_ADDRESS__)
  // The address checker sees every object's own allocation instead.
  EXPECT_EQ(made, 0u);
#else
  EXPECT_EQ(made, 2u);
#endif
}

struct alignas(64) WidePart : Component {
  char lanes[64] = {};
};

TEST(ObjectArena, AComponentAlignedBeyondTheArenaKeepsItsAlignment) {
  Scene scene;
  // Objects of ordinary sizes in between, so the room handed out does not stay on a
  // 64-byte step by chance.
  for (int i = 0; i < 8; ++i) {
    GameObject& object = scene.CreateObject("Crossing");
    const WidePart& part = object.AddComponent<WidePart>();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(&part) % 64, 0u) << i;
    scene.Destroy(object);
  }
  scene.Step(1.0f / 60.0f);  // frees them by the aligned form
}

}  // namespace
}  // namespace engine
