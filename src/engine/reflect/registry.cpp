/*
 * Answers lookups in the class registry, by name or C++ type for classes and by linear search for
 * their members, with nullptr when nothing matches. It also resets class-level state, and
 * registry() supplies the shared instance that register_class fills.
 */
#include "engine/reflect/registry.h"

namespace engine {

// The result points into the vector, so it is valid only until another field is added.
const FieldInfo* ClassInfo::find_field(std::string_view field) const {
    for (const FieldInfo& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const FieldInfo* ClassInfo::find_class_field(std::string_view field) const {
    for (const FieldInfo& f : class_fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const EventInfo* ClassInfo::find_event(std::string_view event) const {
    for (const EventInfo& e : events) {
        if (e.name == event) return &e;
    }
    return nullptr;
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = by_name_.find(std::string(name));
    return it == by_name_.end() ? nullptr : it->second;
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = by_type_.find(type);
    return it == by_type_.end() ? nullptr : it->second;
}

// Being const, this leaves the registry alone; the callbacks change the variables they captured.
void Registry::reset_class_fields() const {
    for (const auto& c : classes_) {
        for (const auto& reset : c->reset_class_fields) reset();
    }
}

Registry& registry() {
    static Registry all;
    return all;
}

}  // namespace engine
