/*
 * Serves the game's random draws from one shared generator, with queues of forced values in front
 * of it. A call of range takes from the forced draws first, then from the queue of its own type,
 * and then from the generator; a forced value does not advance the generator. A SeededRandom made
 * without a seed draws one from the shared generator, so creating it shifts the later shared
 * draws.
 */
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {

// Part of each seed's sequence: another value would change what every seed gives.
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
// Any odd stream works; a fixed one keeps every seed's sequence stable.
constexpr std::uint64_t kStream = 54;
// Without --seed the app seeds from the clock; tests and tools start from this.
constexpr std::uint64_t kDefaultSeed = 0x6d696e64726f6f6dULL;

struct Shared {
    SeededRandom generator{kDefaultSeed, kStream};
    std::deque<float> forced_floats;
    std::deque<int> forced_ints;
    std::deque<double> forced_draws;
};

// Built on first use, so a draw made during static initialisation works too. The shared generator
// is given its seed directly; the default constructor would call back into this function.
Shared& shared() {
    static Shared s;
    return s;
}

}  // namespace

SeededRandom::SeededRandom() : SeededRandom(random::next_seed(), kStream) {}

// Negative seeds are seeds too: their bits are taken as they are.
SeededRandom::SeededRandom(int seed)
    : SeededRandom(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)), kStream) {}

// The shift and the set bit make the increment odd, as the generator needs for its full period;
// stream 54 gives 109. The seed goes in between two steps, so that it is already mixed into the
// state at the first draw.
SeededRandom::SeededRandom(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1u) | 1u) {
    next_u32();
    state_ += seed;
    next_u32();
}

// The output comes from the state before the step. The top five bits choose how far the 32-bit mix
// is rotated.
std::uint32_t SeededRandom::next_u32() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    // The mask covers rotation 0, where a shift by 32 would be undefined: (32 - 0) & 31 is 0, and
    // both halves give the same value.
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
}

int SeededRandom::next() {
    // Dropping one bit leaves 31, so the result fits a non-negative int.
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

namespace {

double take_forced_draw(double low, double high, const char* range_text) {
    Shared& s = shared();
    const double value = s.forced_draws.front();
    s.forced_draws.pop_front();
    if (value >= low && value <= high) return value;
    const double kept = std::clamp(value, low, high);
    log::warning("Forced random value " + std::to_string(value) + " is outside the draw's range " +
                 range_text + "; " + std::to_string(kept) + " is used");
    return kept;
}

std::string closed_range(double a, double b) {
    return "[" + std::to_string(a) + ", " + std::to_string(b) + "]";
}

}  // namespace

float range(float min, float max) {
    Shared& s = shared();
    if (!s.forced_draws.empty()) {
        const double low = std::min(min, max), high = std::max(min, max);
        return static_cast<float>(take_forced_draw(low, high, closed_range(low, high).c_str()));
    }
    if (!s.forced_floats.empty()) {
        const float value = s.forced_floats.front();
        // Returned without a range check, unlike the forced draws above.
        s.forced_floats.pop_front();
        return value;
    }
    const float t = s.generator.next_unit();
    // Returns max itself, since min + (max - min) may round to a neighbouring float. The clamp
    // below catches rounding for smaller t and also allows min above max.
    if (t >= 1.0f) return max;
    const float value = min + (max - min) * t;
    return std::clamp(value, std::min(min, max), std::max(min, max));
}

int range(int min, int max) {
    Shared& s = shared();
    if (!s.forced_draws.empty()) {
        // An empty range accepts min alone, the value an unforced draw gives there as well.
        const double high = max <= min ? min : static_cast<double>(max) - 1;
        const std::string text = "[" + std::to_string(min) + ", " + std::to_string(max) + ")";
        return static_cast<int>(std::floor(take_forced_draw(min, high, text.c_str())));
    }
    if (!s.forced_ints.empty()) {
        const int value = s.forced_ints.front();
        s.forced_ints.pop_front();
        return value;
    }
    if (max <= min) return min;
    // The 64-bit difference cannot overflow: from the lowest int to the highest it is 4294967295,
    // which still fits 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    return static_cast<int>(static_cast<std::int64_t>(min) + s.generator.next_below(span));
}

// Forced values stay queued; reset() is what drops them.
void set_seed(std::uint64_t seed) {
    shared().generator = SeededRandom(seed, kStream);
}

// Appends, so values from several calls are used up in the order of the calls.
void force_next_floats(const std::vector<float>& values) {
    shared().forced_floats.insert(shared().forced_floats.end(), values.begin(), values.end());
}

void force_next_ints(const std::vector<int>& values) {
    shared().forced_ints.insert(shared().forced_ints.end(), values.begin(), values.end());
}

void force_next_draws(const std::vector<double>& values) {
    shared().forced_draws.insert(shared().forced_draws.end(), values.begin(), values.end());
}

std::size_t forced_draws_left() {
    return shared().forced_draws.size();
}

void reset() {
    shared() = Shared{};
}

std::uint64_t next_seed() {
    SeededRandom& g = shared().generator;
    // A statement of its own, because the order of two calls within one expression is not fixed
    // and the seed would depend on it.
    const std::uint64_t high = g.next_u32();
    return (high << 32u) | g.next_u32();
}

}  // namespace random
}  // namespace engine
