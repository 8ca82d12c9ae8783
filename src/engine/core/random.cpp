#include "engine/core/random.h"

#include <algorithm>
#include <deque>

namespace engine {
namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Any odd stream works; a fixed one keeps every seed's sequence stable.
constexpr std::uint64_t kStream = 54;
// Without --seed the app seeds from the clock; tests and tools start from this.
constexpr std::uint64_t kDefaultSeed = 0x6d696e64726f6f6dULL;

struct Shared {
    SeededRandom generator{kDefaultSeed, kStream};
    std::deque<float> forced_floats;
    std::deque<int> forced_ints;
};

Shared& shared() {
    static Shared s;
    return s;
}

}  // namespace

SeededRandom::SeededRandom() : SeededRandom(random::next_seed(), kStream) {}

// Negative seeds are seeds too: their bits are taken as they are.
SeededRandom::SeededRandom(int seed)
    : SeededRandom(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)), kStream) {}

SeededRandom::SeededRandom(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    next_u32();
    state_ += seed;
    next_u32();
}

std::uint32_t SeededRandom::next_u32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int SeededRandom::next() {
    return static_cast<int>(next_u32() >> 1u);
}

float SeededRandom::next_unit() {
    // 24 bits fit a float exactly, and dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(next_u32() >> 8u) / 16777215.0f;
}

std::uint32_t SeededRandom::next_below(std::uint32_t span) {
    if (span == 0) return 0;
    // Values below the threshold would make the low results more likely.
    const std::uint32_t threshold = (0u - span) % span;
    for (;;) {
        const std::uint32_t r = next_u32();
        if (r >= threshold) return r % span;
    }
}

namespace random {

float range(float min, float max) {
    Shared& s = shared();
    if (!s.forced_floats.empty()) {
        const float value = s.forced_floats.front();
        s.forced_floats.pop_front();
        return value;
    }
    const float t = s.generator.next_unit();
    if (t >= 1.0f) return max;
    const float value = min + (max - min) * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int range(int min, int max) {
    Shared& s = shared();
    if (!s.forced_ints.empty()) {
        const int value = s.forced_ints.front();
        s.forced_ints.pop_front();
        return value;
    }
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + s.generator.next_below(span));
}

void set_seed(std::uint64_t seed) {
    shared().generator = SeededRandom(seed, kStream);
}

void force_next_floats(const std::vector<float>& values) {
    shared().forced_floats.insert(shared().forced_floats.end(), values.begin(), values.end());
}

void force_next_ints(const std::vector<int>& values) {
    shared().forced_ints.insert(shared().forced_ints.end(), values.begin(), values.end());
}

void reset() {
    shared() = Shared{};
}

std::uint64_t next_seed() {
    SeededRandom& g = shared().generator;
    const std::uint64_t high = g.next_u32();
    return (high << 32u) | g.next_u32();
}

}  // namespace random
}  // namespace engine
