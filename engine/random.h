#pragma once
// The game's one source of randomness. Seeded once at start, so the same seed and
// the same input give the same game. The generator and the ways numbers are drawn
// from it are our own, not the standard library's distributions, whose results
// differ between library versions.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Seed() const { return seed_; }

  uint64_t NextU64();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  float Value();  // [0, 1]

 private:
  uint64_t seed_ = 1;
  uint64_t state_[4] = {};
};

}  // namespace engine
