#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { random::reset(); }
    void TearDown() override { random::reset(); }
};

TEST_F(RandomTest, FloatRangeStaysInsideBothEnds) {
    struct Case {
        float min, max;
    };
    for (const Case c :
         std::vector<Case>{{0.0f, 1.0f}, {-1.2f, 1.2f}, {0.0f, 5.99f}, {3.0f, 3.0f}, {2.0f, -2.0f}}) {
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        float seen_lo = hi, seen_hi = lo;
        for (int i = 0; i < 5000; ++i) {
            const float r = random::range(c.min, c.max);
            ASSERT_GE(r, lo) << c.min << ".." << c.max;
            ASSERT_LE(r, hi) << c.min << ".." << c.max;
            seen_lo = std::min(seen_lo, r);
            seen_hi = std::max(seen_hi, r);
        }
        // Spread over the range, not stuck in one part of it.
        EXPECT_LE(seen_lo, lo + (hi - lo) * 0.01f);
        EXPECT_GE(seen_hi, hi - (hi - lo) * 0.01f);
    }
}

TEST_F(RandomTest, IntRangeIsHalfOpen) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int r = random::range(1, 4);
        ASSERT_GE(r, 1);
        ASSERT_LT(r, 4);
        seen.insert(r);
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
    for (int i = 0; i < 100; ++i) ASSERT_EQ(random::range(-3, -2), -3);
}

TEST_F(RandomTest, IntRangeEdges) {
    EXPECT_EQ(random::range(5, 5), 5);
    EXPECT_EQ(random::range(5, 2), 5);
    // The span of the widest range does not fit an int.
    for (int i = 0; i < 1000; ++i) {
        const int r = random::range(INT_MIN, INT_MAX);
        ASSERT_LT(r, INT_MAX);
    }
}

TEST_F(RandomTest, ForcedValuesComeFirstInOrderThenTheGenerator) {
    random::set_seed(11);
    const float first_free_float = random::range(0.0f, 1.0f);
    const int first_free_int = random::range(0, 1000);
    random::set_seed(11);

    random::force_next_floats({0.25f, 0.9f});
    random::force_next_ints({7, 42});
    // Forced values are given as they are, even outside the asked range, and each kind has its own queue.
    EXPECT_EQ(random::range(100, 200), 7);
    EXPECT_FLOAT_EQ(random::range(0.0f, 1.0f), 0.25f);
    EXPECT_EQ(random::range(0, 10), 42);
    EXPECT_FLOAT_EQ(random::range(-5.0f, 5.0f), 0.9f);
    // Forcing did not use up the generator.
    EXPECT_EQ(random::range(0.0f, 1.0f), first_free_float);
    EXPECT_EQ(random::range(0, 1000), first_free_int);
}

TEST_F(RandomTest, ResetDropsForcedValues) {
    random::force_next_ints({99});
    random::force_next_floats({-1.0f});
    random::reset();
    EXPECT_LT(random::range(0, 10), 10);
    EXPECT_GE(random::range(0.0f, 1.0f), 0.0f);
}

TEST_F(RandomTest, SameSeedSameDraws) {
    auto draw = [](std::uint64_t seed) {
        random::set_seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(random::range(0.0f, 1.0f));
            out.push_back(static_cast<float>(random::range(0, 100)));
        }
        return out;
    };
    EXPECT_EQ(draw(123), draw(123));
    EXPECT_NE(draw(123), draw(124));
}

TEST(SeededRandomTest, MatchesTheReferenceGenerator) {
    // The published first outputs of this generator for seed 42, stream 54.
    SeededRandom r(42u, 54u);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t want : expected) EXPECT_EQ(r.next_u32(), want);
}

TEST(SeededRandomTest, SameSeedSameSequenceOnEveryPlatform) {
    SeededRandom a(2024), b(2024), c(2025);
    std::vector<int> first, second, other;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.next());
        second.push_back(b.next());
        other.push_back(c.next());
        ASSERT_GE(first.back(), 0);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    // Pinned, so a change of generator shows up here and not as a changed fight in a play-through.
    SeededRandom pinned(7);
    const std::vector<int> head = {pinned.next(), pinned.next(), pinned.next(), pinned.next()};
    EXPECT_EQ(head, (std::vector<int>{1378508001, 907624414, 214295166, 1538471665}));
}

TEST(SeededRandomTest, NegativeSeedsGiveNonNegativeNumbers) {
    SeededRandom r(-1);
    for (int i = 0; i < 1000; ++i) ASSERT_GE(r.next(), 0);
}

TEST_F(RandomTest, PlatformSeededGeneratorsFollowTheSharedSeed) {
    auto sequence = []() {
        random::set_seed(99);
        SeededRandom first, second;
        return std::vector<int>{first.next(), first.next(), second.next(), second.next()};
    };
    const std::vector<int> once = sequence();
    EXPECT_EQ(once, sequence());
    // Two panels made one after the other do not shuffle alike.
    EXPECT_NE((std::vector<int>{once[0], once[1]}), (std::vector<int>{once[2], once[3]}));
}

}  // namespace
}  // namespace engine
