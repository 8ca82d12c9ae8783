#pragma once
// Floats as text and as bits without the newer standard library pieces some phone toolchains lack.
#include <cstdint>
#include <string>

namespace engine {

// The shortest text that reads back as exactly v, in fixed or scientific form, whichever is shorter
// (fixed on a tie): what std::to_chars(float) writes, so log lines read the same on every target.
std::string shortest_float_text(float v);

// A whole text as a number the way std::from_chars reads one (no spaces, no '+', no hex); false
// when it is not one or does not end there.
bool read_double(const std::string& text, double& out);

// The bits of a float, for comparing bit for bit and hashing.
std::uint32_t float_bits(float v);

}  // namespace engine
