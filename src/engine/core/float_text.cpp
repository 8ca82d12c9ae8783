#include "engine/core/float_text.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {

std::uint32_t float_bits(float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

bool read_double(const std::string& text, double& out) {
    if (text.empty()) return false;
    const char first = text[0];
    if (first != '-' && first != '.' && !std::isalnum(static_cast<unsigned char>(first))) return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || std::isspace(static_cast<unsigned char>(c))) return false;
    if (text.size() > 1 && first == '-' && !(std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.' ||
                                             std::isalpha(static_cast<unsigned char>(text[1]))))
        return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE) return false;
    out = value;
    return true;
}

std::string shortest_float_text(float v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    if (v == 0) return std::signbit(v) ? "-0" : "0";
    // The fewest significant digits that read back as v, and of those the nearest to v. The correctly
    // rounded ones are nearest, but where v is a power of two the gap below it is half the gap above,
    // so a neighbour of them may read back when they do not.
    std::string digits;
    int exponent = 0;
    for (int precision = 1; precision <= 9 && digits.empty(); ++precision) {
        char sci[32];
        std::snprintf(sci, sizeof sci, "%.*e", precision - 1, static_cast<double>(std::fabs(v)));
        const char* e = std::strchr(sci, 'e');
        std::string rounded;
        for (const char* p = sci; p < e; ++p)
            if (*p != '.') rounded += *p;
        const long long mantissa = std::atoll(rounded.c_str());
        const int power = std::atoi(e + 1) - (precision - 1);
        // The rounded digits when they read back (ties went to even, as to_chars does), else the
        // nearer neighbour that does.
        double best = 0;
        for (long long m : {mantissa, mantissa - 1, mantissa + 1}) {
            char candidate[48];
            std::snprintf(candidate, sizeof candidate, "%llde%d", m, power);
            if (std::strtof(candidate, nullptr) != std::fabs(v)) continue;
            const double miss = std::fabs(std::strtod(candidate, nullptr) - std::fabs(static_cast<double>(v)));
            if (!digits.empty() && (m == mantissa + 1 ? miss >= best : true)) continue;
            best = miss;
            digits = std::to_string(m);
            exponent = power + static_cast<int>(digits.size()) - 1;
            if (m == mantissa) break;
        }
    }
    std::string out = std::signbit(v) ? "-" : "";
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const int n = static_cast<int>(digits.size());

    std::string exponent_text = std::to_string(exponent < 0 ? -exponent : exponent);
    if (exponent_text.size() < 2) exponent_text.insert(0, "0");
    const std::size_t sci_length = n + (n > 1 ? 1 : 0) + 2 + exponent_text.size();
    std::size_t fixed_length;
    if (exponent >= n - 1) {
        fixed_length = exponent + 1;
    } else if (exponent >= 0) {
        fixed_length = n + 1;
    } else {
        fixed_length = n + 1 - exponent;
    }
    if (sci_length < fixed_length) {
        out += digits[0];
        if (n > 1) out += "." + digits.substr(1);
        out += exponent < 0 ? "e-" : "e+";
        return out + exponent_text;
    }
    if (exponent >= n - 1) {
        // A whole number is written in full, as printf writes it, not padded with zeros.
        char whole[64];
        std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(v)));
        return out + whole;
    }
    if (exponent >= 0) return out + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    return out + "0." + std::string(-exponent - 1, '0') + digits;
}

}  // namespace engine
