/*
 * Flips a bool field through reflection, without including the class that owns it. The value is
 * saved to JSON, inverted and loaded back through a context whose lookups give empty results.
 */
#include "hazards/platform_switch.h"

#include <stdexcept>

#include "engine/reflect/field_context.h"
#include "engine/reflect/registry.h"

namespace hazards {

namespace {

// Writing a bool field needs no references, templates, sprites or sounds.
class PlainValues : public engine::FieldContext {
public:
    void resolve_object(const std::string&, std::function<void(engine::ObjectRef)>) override {}
    engine::ObjectRef template_root(const std::string&) override { return {}; }
    const engine::Sprite* sprite(const std::string&) override { return nullptr; }
    const engine::SoundClip* sound(const std::string&) override { return nullptr; }
    // Has to throw, since a [[noreturn]] function may not return; a load that reports a failure
    // here leaves toggle_platform_active by exception.
    [[noreturn]] void fail(const std::string& what) override { throw std::logic_error(what); }
};

}  // namespace

std::optional<bool> toggle_platform_active(engine::Object& platform) {
    for (const auto& component : platform.components()) {
        const engine::ClassInfo& info = component->class_info();
        if (info.name != "PlatformActive") continue;
        const engine::FieldInfo* field = info.find_field("Active");
        // Checked before get<bool> below, which needs a bool. A wrong or missing field ends the
        // search without trying later components.
        if (!field || field->type_name != "bool") return std::nullopt;
        bool now = !field->save(component.get()).get<bool>();
        PlainValues values;
        field->load(component.get(), engine::Json(now), values);
        return now;
    }
    return std::nullopt;
}

}  // namespace hazards
