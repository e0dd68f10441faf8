#include "engine/random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

namespace engine {
namespace {

// The published generators written out again from their descriptions, independent of
// engine/random.cpp, and checked against their authors' well-known first outputs.
uint64_t ReferenceSplitMix(uint64_t& x) {
  x += 0x9e3779b97f4a7c15ull;
  uint64_t z = x;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

struct ReferenceXoshiro {
  std::array<uint64_t, 4> s;
  static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
  static ReferenceXoshiro Seeded(uint64_t seed) {
    ReferenceXoshiro g{};
    for (uint64_t& word : g.s) word = ReferenceSplitMix(seed);
    return g;
  }
};

TEST(RandomReference, MatchesTheKnownFirstOutputs) {
  uint64_t zero = 0;
  EXPECT_EQ(ReferenceSplitMix(zero), 0xe220a8397b1dcdafull);
  ReferenceXoshiro g{{1, 2, 3, 4}};
  EXPECT_EQ(g.Next(), 11520u);
  EXPECT_EQ(g.Next(), 0u);
  EXPECT_EQ(g.Next(), 1509978240u);
  EXPECT_EQ(g.Next(), 1215971899390074240u);
}

// Pinned so that a change to seeding or the generator, which would change every
// seeded game, cannot pass unnoticed on any machine.
TEST(Random, SeedOneGivesThePinnedSequence) {
  const uint64_t expected[] = {0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull, 0x92f89756082a4514ull,
                               0x642e1c7bc266a3a7ull, 0xb27a48e29a233673ull, 0x24c123126ffda722ull};
  ReferenceXoshiro reference = ReferenceXoshiro::Seeded(1);
  Random random(1);
  for (uint64_t value : expected) {
    EXPECT_EQ(reference.Next(), value);
    EXPECT_EQ(random.NextU64(), value);
  }
}

TEST(Random, FollowsTheReferenceForAnySeed) {
  for (uint64_t seed : {0ull, 2ull, 42ull, 0xffffffffffffffffull, 0x123456789abcdefull}) {
    ReferenceXoshiro reference = ReferenceXoshiro::Seeded(seed);
    Random random(seed);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.NextU64(), reference.Next()) << "seed " << seed << " draw " << i;
  }
}

TEST(Random, ReseedingStartsTheSequenceAgain) {
  Random random(7);
  const uint64_t first = random.NextU64();
  random.NextU64();
  random.Seed(7);
  EXPECT_EQ(random.Seed(), 7u);
  EXPECT_EQ(random.NextU64(), first);
  EXPECT_EQ(Random().NextU64(), Random(1).NextU64());
}

TEST(Random, IntRangeOfOneOrNoneGivesTheMinimum) {
  const struct {
    int min, max;
  } cases[] = {{5, 6}, {5, 5}, {7, 3}, {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}};
  Random random(3);
  for (const auto& c : cases)
    for (int i = 0; i < 20; ++i) EXPECT_EQ(random.Range(c.min, c.max), c.min) << c.min << ".." << c.max;
}

TEST(Random, IntRangeHitsEveryValueEvenlyAndNeverTheEnd) {
  Random random(11);
  std::map<int, int> counts;
  constexpr int kDraws = 70000;
  for (int i = 0; i < kDraws; ++i) ++counts[random.Range(-3, 4)];
  ASSERT_EQ(counts.size(), 7u);
  EXPECT_EQ(counts.begin()->first, -3);
  EXPECT_EQ(counts.rbegin()->first, 3);
  for (const auto& [value, count] : counts) EXPECT_NEAR(count, kDraws / 7, kDraws / 7 / 20) << value;
}

TEST(Random, IntRangeOverTheWholeIntRangeStaysInside) {
  Random random(5);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int value = random.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(value, std::numeric_limits<int>::max());
    negative |= value < 0;
    positive |= value > 0;
  }
  EXPECT_TRUE(negative && positive);
}

// With a span of three quarters of 2^32, taking 32 random bits modulo the span would
// land in the first third twice as often as in the others.
TEST(Random, IntRangeHasNoModuloBias) {
  Random random(99);
  const int min = std::numeric_limits<int>::min();
  const int max = 1 << 30;  // span 3 * 2^30
  const int firstThirdEnd = min + (1 << 30);
  constexpr int kDraws = 30000;
  int inFirstThird = 0;
  for (int i = 0; i < kDraws; ++i) inFirstThird += random.Range(min, max) < firstThirdEnd;
  EXPECT_NEAR(static_cast<double>(inFirstThird) / kDraws, 1.0 / 3.0, 0.015);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
  const struct {
    float min, max;
  } cases[] = {
      {2.0f, 2.0f},
      {-1.5f, 4.0f},
      {5.0f, 1.0f},  // given the wrong way round: still between the two
      {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max()},
      {1.0f, std::nextafter(1.0f, 2.0f)},
  };
  Random random(17);
  for (const auto& c : cases) {
    const float low = std::fmin(c.min, c.max), high = std::fmax(c.min, c.max);
    for (int i = 0; i < 2000; ++i) {
      const float value = random.Range(c.min, c.max);
      ASSERT_GE(value, low) << c.min << ".." << c.max;
      ASSERT_LE(value, high) << c.min << ".." << c.max;
    }
  }
}

TEST(Random, FloatRangeSpreadsOverTheWholeSpan) {
  Random random(29);
  constexpr int kDraws = 100000;
  double sum = 0.0;
  float lowest = 10.0f, highest = -10.0f;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Range(-1.5f, 4.0f);
    sum += value;
    lowest = std::fmin(lowest, value);
    highest = std::fmax(highest, value);
  }
  EXPECT_NEAR(sum / kDraws, 1.25, 0.03);
  EXPECT_LT(lowest, -1.49f);
  EXPECT_GT(highest, 3.99f);
}

TEST(Random, ValueIsUniformInZeroToOne) {
  Random random(23);
  constexpr int kDraws = 100000;
  double sum = 0.0;
  int lowerHalf = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float value = random.Value();
    ASSERT_GE(value, 0.0f);
    ASSERT_LE(value, 1.0f);
    sum += value;
    lowerHalf += value < 0.5f;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
  EXPECT_NEAR(static_cast<double>(lowerHalf) / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
