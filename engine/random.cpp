#include "engine/random.h"

#include <algorithm>

namespace engine {

namespace {

// splitmix64: spreads one 64-bit seed over the generator's 256 bits of state, so
// nearby seeds (1, 2, 3...) still start far apart.
uint64_t SplitMix64(uint64_t& state) {
  uint64_t z = (state += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Values are multiples of 1 / (2^24 - 1): a float holds 24 bits exactly, and both 0
// and 1 are reachable.
constexpr uint32_t kValueSteps = (1u << 24) - 1;

}  // namespace

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t mix = seed;
  for (uint64_t& word : state_) word = SplitMix64(mix);
}

// xoshiro256**
uint64_t Random::NextU64() {
  const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = RotateLeft(state_[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits 32 bits unsigned even for the whole int range.
  const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-and-shift with rejection of the few low products that would favour some
  // results: every result in the span is exactly equally likely.
  auto draw = [this] { return static_cast<uint32_t>(NextU64() >> 32); };
  uint64_t product = static_cast<uint64_t>(draw()) * span;
  auto low = static_cast<uint32_t>(product);
  if (low < span) {
    const uint32_t threshold = static_cast<uint32_t>(-span) % span;
    while (low < threshold) {
      product = static_cast<uint64_t>(draw()) * span;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const double t = Value();
  // In double so that a span as wide as the whole float range cannot overflow; the
  // clamp keeps rounding from stepping past an end.
  const double value = static_cast<double>(minInclusive) +
                       (static_cast<double>(maxInclusive) - static_cast<double>(minInclusive)) * t;
  const auto [low, high] = std::minmax(minInclusive, maxInclusive);
  return std::clamp(static_cast<float>(value), low, high);
}

float Random::Value() { return static_cast<float>(NextU64() >> 40) / static_cast<float>(kValueSteps); }

}  // namespace engine
