/*
 * Writes the scene as text, walking each root depth first and then the class-level fields, and
 * hashes that same text, so equal text gives equal hashes. Sibling order and the order of the
 * registry's class list therefore affect the result.
 */
#include "engine/core/scene_state.h"

#include <cmath>
#include <cstdio>

#include "engine/core/object.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"

namespace engine {

namespace {

// Rounded so that float noise below what a player could see does not count.
std::string number(float v) {
    char buf[32];
    // Values that would round to zero become plain 0, since -0.00003 would otherwise print as
    // "-0.0000" and differ from "0.0000".
    std::snprintf(buf, sizeof buf, "%.4f", std::abs(v) < 5e-5f ? 0.0f : v);
    return buf;
}

std::string vec(Vec3 v) {
    return number(v.x) + "," + number(v.y) + "," + number(v.z);
}

void describe_object(const Object& o, std::string& out) {
    out += o.path();
    out += " tag=" + o.tag();
    out += o.active_self() ? " on" : " off";
    out +=
        " p=" + vec(o.local_position()) + " r=" + number(o.local_rotation()) + " s=" + vec(o.local_scale());
    for (const auto& c : o.components()) {
        if (c->destroyed()) continue;
        out += " [" + c->class_info().name + (c->enabled() ? "" : " disabled");
        for (const FieldInfo& f : c->class_info().fields) {
            Json v = f.save(c.get());
            // Null values are left out; the replace handler keeps dump from throwing on invalid
            // UTF-8 in a string.
            if (!v.is_null())
                out += " " + f.name + "=" + v.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        out += "]";
    }
    out += "\n";
    for (const Object* child : o.children()) describe_object(*child, out);
}

}  // namespace

std::string describe_scene_state(const Scene& scene) {
    std::string out;
    for (const Object* root : scene.roots()) describe_object(*root, out);
    for (const auto& c : registry().classes()) {
        if (c->class_fields.empty()) continue;
        out += "class " + c->name;
        for (const FieldInfo& f : c->class_fields) {
            // Class-level fields belong to no instance, so save gets a null pointer.
            Json v = f.save(nullptr);
            out += " " + f.name + "=" + v.dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        out += "\n";
    }
    return out;
}

std::uint64_t hash_scene_state(const Scene& scene) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    // Unsigned, so bytes above 127 are not sign-extended before the xor.
    for (unsigned char ch : describe_scene_state(scene)) {
        h ^= ch;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace engine
