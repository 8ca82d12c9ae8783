/*
 * Holds the non-template half of the field codecs, which turns JSON into floats, colours, single
 * UTF-16 units and object references. Bad input is reported in two ways: parse_color and
 * utf8_to_single_utf16 return false and leave the message to the codec, while load_floats and
 * load_object_ref call FieldContext::fail, which throws, so nothing after it runs.
 */
#include "engine/reflect/field_codec.h"

#include <cstdlib>

#include "engine/core/object.h"

namespace engine {

std::string object_path_or_null(ObjectRef ref) {
    Object* o = ref.get();
    return o ? o->path() : std::string();
}

// Three bytes are enough for any 16-bit value. U+00E9 takes the middle branch: 0xE9 >> 6 is 3,
// giving C3, and the low six bits give A9.
std::string utf16_unit_to_utf8(char16_t c) {
    std::string out;
    unsigned v = c;
    if (v < 0x80) {
        out += static_cast<char>(v);
    } else if (v < 0x800) {
        out += static_cast<char>(0xC0 | (v >> 6));
        out += static_cast<char>(0x80 | (v & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (v >> 12));
        out += static_cast<char>(0x80 | ((v >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (v & 0x3F));
    }
    return out;
}

// The whole string must be one sequence: C3 A9 gives (3 << 6) | 0x29 = 0xE9. An empty string, two
// letters or a four-byte sequence (above U+FFFF) return false and leave `out` untouched.
bool utf8_to_single_utf16(const std::string& s, char16_t& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    std::size_t n = s.size();
    if (n == 1 && p[0] < 0x80) {
        out = p[0];
        return true;
    }
    if (n == 2 && (p[0] & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
        out = static_cast<char16_t>(((p[0] & 0x1F) << 6) | (p[1] & 0x3F));
        return true;
    }
    if (n == 3 && (p[0] & 0xF0) == 0xE0 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
        out = static_cast<char16_t>(((p[0] & 0x0F) << 12) | ((p[1] & 0x3F) << 6) | (p[2] & 0x3F));
        return true;
    }
    return false;
}

// `out` needs room for max_count floats. Entries beyond the array's length keep the caller's
// values, which is how a missing z stays 0.
void load_floats(float* out, int min_count, int max_count, const Json& j, FieldContext& c, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) < min_count || static_cast<int>(j.size()) > max_count) {
        c.fail(std::string("expected ") + what);
    }
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!content_number(j[i], out[i], kMaxContentCoordinate))
            c.fail(std::string("expected ") + what + " with numbers from -1e5 to 1e5");
    }
}

bool parse_color(const Json& j, Color& out) {
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float f[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!content_number(j[i], f[i], kMaxContentCoordinate)) return false;
        }
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.size() != 7 && s.size() != 9) return false;
        if (s[0] != '#') return false;
        // Checked before converting, since strtol stops quietly at a bad digit and would yield a
        // wrong colour instead of an error.
        for (std::size_t i = 1; i < s.size(); ++i) {
            if (!std::isxdigit(static_cast<unsigned char>(s[i]))) return false;
        }
        // "#ff8000" gives 255, 128 and 0, so about (1, 0.502, 0), with alpha 1 as no fourth pair
        // is present.
        auto byte = [&](int at) { return std::strtol(s.substr(at, 2).c_str(), nullptr, 16) / 255.0f; };
        out = {byte(1), byte(3), byte(5), s.size() == 9 ? byte(7) : 1.0f};
        return true;
    }
    return false;
}

void load_object_ref(const Json& j, FieldContext& c, std::function<void(ObjectRef)> assign) {
    if (j.is_null()) {
        assign(ObjectRef());
        return;
    }
    if (j.is_string()) {
        c.resolve_object(j.get<std::string>(), std::move(assign));
        return;
    }
    if (j.is_object() && j.size() == 1 && j.contains("template") && j["template"].is_string()) {
        assign(c.template_root(j["template"].get<std::string>()));
        return;
    }
    c.fail("expected an object path, {\"template\": \"Name\"} or null");
}

}  // namespace engine
