/*
 * Checks the conversion between floats and text in both directions. A table fixes the exact
 * spelling, random bit patterns are written and read back with strtof, and where the standard
 * library offers to_chars its output serves as the reference. Reading is tested separately through
 * read_double, which takes a text whole or refuses it. The generators have fixed seeds, so a
 * failure repeats on the next run.
 */
#include "engine/core/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <version>

namespace {

// Copies the bits instead of converting the number, so any 32-bit pattern can be made, including
// subnormals, infinities and NaN.
float from_bits(std::uint32_t bits) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The shorter of plain and exponent form wins, and a tie goes to plain. 0.0001 takes six
// characters against five for 1e-04, so the exponent is used; 0.00012 takes seven either way and
// stays plain.
TEST(FloatText, WritesTheShortestTextInTheShorterForm) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "-0"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {0.1f, "0.1"},
        {0.001f, "0.001"},
        {0.0001f, "1e-04"},
        {0.00012f, "0.00012"},
        {1.0f / 3.0f, "0.33333334"},
        {123.456f, "123.456"},
        {100.0f, "100"},
        {10000.0f, "10000"},
        {1e5f, "1e+05"},
        {1e6f, "1e+06"},
        {1234567.0f, "1234567"},
        {123456792.0f, "123456792"},  // a whole number in full, not its shortest digits and zeros
        {2e7f, "2e+07"},
        {16777216.0f, "16777216"},
        {1e20f, "1e+20"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {1e-45f, "1e-45"},
        {1.2621775e-29f, "1.2621775e-29"},  // a power of two, read back from above its rounded digits
        {std::numeric_limits<float>::infinity(), "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::shortest_float_text(c.value), c.text) << c.text;
}

TEST(FloatText, ReadsBackAsTheSameFloat) {
    std::mt19937 random(7);
    for (int i = 0; i < 100000; ++i) {
        const float v = from_bits(random());
        if (!std::isfinite(v)) continue;
        // Comparing bits instead of values leaves no tolerance and also catches a lost minus sign
        // on zero.
        EXPECT_EQ(engine::float_bits(std::strtof(engine::shortest_float_text(v).c_str(), nullptr)),
                  engine::float_bits(v));
    }
}

#if defined(__cpp_lib_to_chars)
// Log lines are compared across targets: where the standard library can, it is the reference, over
// random bit patterns and the powers of two, whose uneven neighbours are where shortest digits go wrong.
TEST(FloatText, WritesWhatToCharsWrites) {
    // to_chars writes no terminating zero, so the string ends at the pointer it returns.
    auto reference = [](float v) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, res.ptr);
    };
    std::vector<float> values;
    std::mt19937 random(11);
    for (int i = 0; i < 300000; ++i) values.push_back(from_bits(random()));
    // From the smallest subnormal, 2^-149, to the largest power of two a float holds, 2^127, each
    // with its neighbour on both sides.
    for (int e = -149; e <= 127; ++e) {
        const float p = std::ldexp(1.0f, e);
        values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, std::numeric_limits<float>::infinity())});
    }
    for (float v : values) {
        // Infinities stay in the comparison; NaN is left out.
        if (std::isnan(v)) continue;
        ASSERT_EQ(engine::shortest_float_text(v), reference(v)) << engine::float_bits(v);
    }
}
#endif

TEST(FloatText, ReadsAWholeNumberTextOnly) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.5", true, 1.5},       {"-0.25", true, -0.25}, {".5", true, 0.5},   {"1e3", true, 1000},
        {"-inf", true, -INFINITY}, {"", false, 0},        {" 1", false, 0},    {"1 ", false, 0},
        {"+1", false, 0},         {"0x10", false, 0},     {"1.5px", false, 0}, {"-", false, 0},
        {"1e999", false, 0},
    };
    for (const auto& c : cases) {
        // A value no case expects, so a refused text can be seen to leave the output untouched.
        double v = 42;
        EXPECT_EQ(engine::read_double(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.ok ? c.value : 42) << '"' << c.text << '"';
    }
}

// The two zeros are equal under ==, so only their bits can tell them apart.
TEST(FloatText, BitsTellZeroFromMinusZero) {
    EXPECT_EQ(engine::float_bits(1.0f), 0x3F800000u);
    EXPECT_NE(engine::float_bits(0.0f), engine::float_bits(-0.0f));
}

}  // namespace
