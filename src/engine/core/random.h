#pragma once
// Random numbers of the game. One generator is shared by the whole game and seeded once (--seed), so a
// play-through with the same seed plays the same way; tests can force the next values it gives.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A small permuted congruential generator. Its output depends only on the seed, the same on every
// platform and standard library, which the library's distributions do not promise.
class SeededRandom {
public:
    // Seeded from the game's shared generator, so it too follows --seed.
    SeededRandom();
    explicit SeededRandom(int seed);
    SeededRandom(std::uint64_t seed, std::uint64_t stream);

    // A whole number from 0 to 2^31 - 1.
    int next();
    std::uint32_t next_u32();
    // A float in [0, 1], both ends included.
    float next_unit();
    // A whole number in [0, span); 0 when span is 0. Unbiased.
    std::uint32_t next_below(std::uint32_t span);

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 1;
};

namespace random {

// A float in [min, max], both ends included.
float range(float min, float max);
// A whole number in [min, max); min when max <= min.
int range(int min, int max);

// Restarts the shared generator from `seed`.
void set_seed(std::uint64_t seed);
// Values that the next calls of range return, in order and as given, before the generator is used again.
void force_next_floats(const std::vector<float>& values);
void force_next_ints(const std::vector<int>& values);
// The next draws of either kind, in order: a float draw returns the value, a whole-number draw its whole
// part. A value outside the draw's range is brought into it with a warning, so the game never sees an
// impossible draw. These come before the values forced above.
void force_next_draws(const std::vector<double>& values);
// Forced draws not yet taken.
std::size_t forced_draws_left();
// Drops forced values and restarts the shared generator from its fixed default seed.
void reset();

// A seed for a new SeededRandom, drawn from the shared generator.
std::uint64_t next_seed();

}  // namespace random
}  // namespace engine
