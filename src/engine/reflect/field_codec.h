/*
 * Maps each C++ field type to its content form through specialisations of FieldCodec, which supply
 * a type name, load and save, plus remap where the type holds references. ClassBuilder in the
 * registry picks the codec from a member's type at compile time and wraps these functions in the
 * callbacks it stores. Loaders check the JSON first and report through FieldContext::fail, which
 * throws, so later lines may rely on the check. A reference given by path is filled in after load
 * has returned, so the field must keep its address until the whole file is built.
 */
#pragma once
// How each field type is read from content, written out (play scripts, the state hash) and remapped
// when an object tree is copied.
#include <cstdint>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/assets.h"
#include "engine/reflect/field_context.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {

using Json = nlohmann::json;

// The second parameter is there for std::enable_if, which lets a partial specialisation such as
// the list one drop out for unsuitable types.
template <class T, class = void>
struct FieldCodec;  // not defined: the type cannot be a content field

// Detects a codec by its type_name member, so a new specialisation must declare one to be accepted
// as a content field.
template <class T, class = void>
struct is_content_type : std::false_type {};
template <class T>
struct is_content_type<T, std::void_t<decltype(FieldCodec<T>::type_name)>> : std::true_type {};

// Content numbers must fit a float with room to compute with; larger ones are refused, never cast
// (a cast out of range is undefined, and geometry libraries assert on infinities).
constexpr double kMaxContentNumber = 1e9;
// Positions, sizes and other vectors: far beyond any room, still exact enough for geometry.
constexpr double kMaxContentCoordinate = 1e5;

// The number in `j` as a float, or false when `j` is not a finite number within ±limit.
template <class J>
bool content_number(const J& j, float& out, double limit = kMaxContentNumber) {
    if (!j.is_number()) return false;
    const double v = j.template get<double>();
    if (!(v >= -limit && v <= limit)) return false;  // also false for NaN
    out = static_cast<float>(v);
    return true;
}

// The whole number in `j` as an int, or false when it is not one or lies outside the int range.
template <class J>
bool content_int(const J& j, int& out) {
    // Tested first because is_number_integer is also true for unsigned values, and one above the
    // int64 range would turn negative if read as signed. 2147483648 is refused here.
    if (j.is_number_unsigned()) {
        if (j.template get<std::uint64_t>() > static_cast<std::uint64_t>(INT32_MAX)) return false;
    } else if (j.is_number_integer()) {
        const std::int64_t v = j.template get<std::int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
    } else {
        return false;
    }
    // Both branches have confined the value to the int range, so neither conversion changes it.
    out = static_cast<int>(j.template get<std::int64_t>());
    return true;
}

std::string object_path_or_null(ObjectRef ref);
std::string utf16_unit_to_utf8(char16_t c);
bool utf8_to_single_utf16(const std::string& s, char16_t& out);

template <>
struct FieldCodec<bool> {
    static constexpr const char* type_name = "bool";
    static void load(bool& v, const Json& j, FieldContext& c) {
        if (!j.is_boolean()) c.fail("expected true or false");
        v = j.get<bool>();
    }
    static Json save(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
    static constexpr const char* type_name = "int";
    static void load(int& v, const Json& j, FieldContext& c) {
        // Two checks give two messages: 2.5 is told it is not whole, 3000000000 that it is out of
        // range.
        if (!j.is_number_integer()) c.fail("expected a whole number");
        if (!content_int(j, v)) c.fail("expected a whole number from -2147483648 to 2147483647");
    }
    static Json save(const int& v) { return v; }
};

template <>
struct FieldCodec<float> {
    static constexpr const char* type_name = "float";
    static void load(float& v, const Json& j, FieldContext& c) {
        if (!j.is_number()) c.fail("expected a number");
        if (!content_number(j, v)) c.fail("expected a number from -1e9 to 1e9");
    }
    static Json save(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static constexpr const char* type_name = "string";
    static void load(std::string& v, const Json& j, FieldContext& c) {
        if (!j.is_string()) c.fail("expected a string");
        v = j.get<std::string>();
    }
    static Json save(const std::string& v) { return v; }
};

template <>
struct FieldCodec<char16_t> {
    static constexpr const char* type_name = "char";
    static void load(char16_t& v, const Json& j, FieldContext& c) {
        // The kind is tested before get, which would throw the JSON library's own error for a
        // non-string, without the file and field that fail adds.
        if (!j.is_string() || !utf8_to_single_utf16(j.get<std::string>(), v))
            c.fail("expected a one-letter string");
    }
    static Json save(const char16_t& v) { return utf16_unit_to_utf8(v); }
};

void load_floats(float* out, int min_count, int max_count, const Json& j, FieldContext& c, const char* what);

template <>
struct FieldCodec<Vec2> {
    static constexpr const char* type_name = "vector2";
    static void load(Vec2& v, const Json& j, FieldContext& c) {
        // Read into a local array first, so a bad second number leaves `v` as it was.
        float f[2] = {0, 0};
        load_floats(f, 2, 2, j, c, "[x, y]");
        v = {f[0], f[1]};
    }
    static Json save(const Vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
    static constexpr const char* type_name = "vector3";
    static void load(Vec3& v, const Json& j, FieldContext& c) {
        float f[3] = {0, 0, 0};
        // [3, 4] loads as (3, 4, 0), with z coming from the zeroed array; save writes all three
        // numbers.
        load_floats(f, 2, 3, j, c, "[x, y] or [x, y, z]");
        v = {f[0], f[1], f[2]};
    }
    static Json save(const Vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

// Writes `out` only when it returns true.
bool parse_color(const Json& j, Color& out);

template <>
struct FieldCodec<Color> {
    static constexpr const char* type_name = "colour";
    static void load(Color& v, const Json& j, FieldContext& c) {
        if (!parse_color(j, v))
            c.fail("expected a colour: [r, g, b], [r, g, b, a] (0..1) or \"#rrggbb\" / \"#rrggbbaa\"");
    }
    // Written as four numbers whatever form was read, so "#ffffff" comes back as [1, 1, 1, 1].
    static Json save(const Color& v) { return Json::array({v.r, v.g, v.b, v.a}); }
};

// An object by path ("Room/Character"), a template by {"template": "Name"}, or null.
void load_object_ref(const Json& j, FieldContext& c, std::function<void(ObjectRef)> assign);

template <>
struct FieldCodec<ObjectRef> {
    static constexpr const char* type_name = "object";
    // Tells the list codec and ClassBuilder that remap exists and has to be called for this type.
    static constexpr bool has_refs = true;
    static void load(ObjectRef& v, const Json& j, FieldContext& c) {
        // The lambda holds the address of `v` and, for a path, runs only once the file is built;
        // moving or destroying the field before then would leave it writing to dead memory.
        load_object_ref(j, c, [&v](ObjectRef r) { v = r; });
    }
    // Both scene objects and templates are written as a plain path, not in the {"template": ...}
    // form that load accepts.
    static Json save(const ObjectRef& v) { return v ? Json(object_path_or_null(v)) : Json(); }
    // References missing from the map stay as they are, so one that points outside the copied tree
    // keeps its target.
    static void remap(ObjectRef& v, const RefMap& m) {
        auto it = m.find(v);
        if (it != m.end()) v = it->second;
    }
};

template <class T>
struct FieldCodec<Ref<T>> {
    static constexpr const char* type_name = "component";
    static constexpr bool has_refs = true;
    static void load(Ref<T>& v, const Json& j, FieldContext& c) {
        // The component reference is made from the object only when the assignment runs, under the
        // same address rule as a plain object reference.
        load_object_ref(j, c, [&v](ObjectRef r) { v = Ref<T>(r); });
    }
    static Json save(const Ref<T>& v) { return v.object() ? Json(object_path_or_null(v.object())) : Json(); }
    // Rewrites the object held inside the reference in place.
    static void remap(Ref<T>& v, const RefMap& m) { FieldCodec<ObjectRef>::remap(v.object(), m); }
};

template <>
struct FieldCodec<const Sprite*> {
    static constexpr const char* type_name = "sprite";
    // Null clears the field; a name is looked up through the context, and the field holds just the
    // resulting pointer.
    static void load(const Sprite*& v, const Json& j, FieldContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) c.fail("expected a sprite name \"sheet:frame\"");
        v = c.sprite(j.get<std::string>());
    }
    static Json save(const Sprite* const& v) { return v ? Json(v->name) : Json(); }
};

template <>
struct FieldCodec<const SoundClip*> {
    static constexpr const char* type_name = "sound";
    // Follows the sprite codec: null clears the field, a name is looked up through the context.
    static void load(const SoundClip*& v, const Json& j, FieldContext& c) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) c.fail("expected a sound name");
        v = c.sound(j.get<std::string>());
    }
    static Json save(const SoundClip* const& v) { return v ? Json(v->name) : Json(); }
};

// A codec without has_refs counts as false here instead of failing to compile, so plain types need
// not declare it.
template <class T>
constexpr bool codec_has_refs() {
    if constexpr (requires { FieldCodec<T>::has_refs; }) {
        return FieldCodec<T>::has_refs;
    } else {
        return false;
    }
}

// Exists only for element types that have a codec themselves. Lists of lists work too, and
// has_refs passes up from the innermost element.
template <class T>
struct FieldCodec<std::vector<T>, std::enable_if_t<is_content_type<T>::value>> {
    static constexpr const char* type_name = "list";
    static constexpr bool has_refs = codec_has_refs<T>();
    // Replaces the old contents. Until the file is built the list must not be resized, as pending
    // references point at its elements.
    static void load(std::vector<T>& v, const Json& j, FieldContext& c) {
        if (!j.is_array()) c.fail("expected a list");
        // Sized first: deferred references keep the address of their element.
        v.assign(j.size(), T{});
        for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<T>::load(v[i], j[i], c);
    }
    static Json save(const std::vector<T>& v) {
        // Starts as an array because a default Json is null, and an empty list must be written as
        // [].
        Json out = Json::array();
        for (const T& e : v) out.push_back(FieldCodec<T>::save(e));
        return out;
    }
    static void remap(std::vector<T>& v, const RefMap& m) {
        // Must be decided at compile time: codecs of plain elements have no remap to call.
        if constexpr (has_refs) {
            for (T& e : v) FieldCodec<T>::remap(e, m);
        }
    }
};

}  // namespace engine
