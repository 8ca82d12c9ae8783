#pragma once
// The class registry: each behaviour class declares once, beside its definition, its content fields,
// its class-level fields and the operations animation events may call:
//
//   void Character::describe(engine::ClassBuilder<Character>& c) {
//       c.field("ComponentsObj", &Character::ComponentsObj);
//       c.class_field("isActive", &Character::isActive);
//       c.event("a_SetNewMoveChSprite", &Character::a_SetNewMoveChSprite);
//   }
//
// and is registered by name with engine::register_class<Character>("Character").
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/reflect/field_codec.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::string type_name;
    // Instance fields: set from content on a behaviour. Class-level fields pass nullptr.
    std::function<void(Behaviour*, const Json&, FieldContext&)> load;
    // The current value as JSON (null when the type has no written form).
    std::function<Json(const Behaviour*)> save;
    // Points references into a copied tree at the copy; empty when the type holds no references.
    std::function<void(Behaviour*, const RefMap&)> remap;
};

enum class EventArgType { none, integer, number, string, object };

struct EventArg {
    int i = 0;
    float f = 0;
    std::string s;
    ObjectRef o;
};

struct EventInfo {
    std::string name;
    EventArgType arg = EventArgType::none;
    std::function<void(Behaviour*, const EventArg&)> call;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Behaviour>()> create;
    std::function<std::unique_ptr<Behaviour>(const Behaviour&)> clone;
    std::vector<FieldInfo> fields;
    std::vector<FieldInfo> class_fields;
    std::vector<EventInfo> events;
    std::vector<std::function<void()>> reset_class_fields;
    bool has_frame_hook = false;
    // Calls on_frame of list[begin, end), all of this class, each that is ready for it: one call per
    // run of the class in the frame list, the hook itself called directly.
    void (*frame_hooks)(const std::vector<Behaviour*>& list, std::size_t begin, std::size_t end) = nullptr;
    // Overrides on_trigger_enter or on_trigger_leave: areas of objects without one make no contacts
    // between themselves.
    bool has_trigger_hook = false;
    // Answers presses or releases on its object's click area: what makes an object tappable.
    bool takes_taps = false;

    const FieldInfo* find_field(std::string_view field) const;
    const FieldInfo* find_class_field(std::string_view field) const;
    const EventInfo* find_event(std::string_view event) const;
};

template <class T>
struct is_optional_content : std::false_type {};
template <class V>
struct is_optional_content<std::optional<V>> : is_content_type<V> {};

template <class T>
class ClassBuilder {
public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class F, class C>
    ClassBuilder& field(std::string name, F C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        static_assert(is_content_type<F>::value, "this type cannot be a content field");
        FieldInfo f;
        f.name = std::move(name);
        f.type_name = FieldCodec<F>::type_name;
        f.load = [member](Behaviour* b, const Json& j, FieldContext& c) {
            FieldCodec<F>::load(static_cast<T*>(b)->*member, j, c);
        };
        f.save = [member](const Behaviour* b) {
            return FieldCodec<F>::save(static_cast<const T*>(b)->*member);
        };
        if constexpr (codec_has_refs<F>()) {
            f.remap = [member](Behaviour* b, const RefMap& m) {
                FieldCodec<F>::remap(static_cast<T*>(b)->*member, m);
            };
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    // A class-level field: its value now is its default, restored by reset_class_fields().
    template <class F>
    ClassBuilder& class_field(std::string name, F* variable) {
        info_.reset_class_fields.push_back([variable, initial = *variable]() { *variable = initial; });
        FieldInfo f;
        f.name = std::move(name);
        if constexpr (is_content_type<F>::value) {
            f.type_name = FieldCodec<F>::type_name;
            f.save = [variable](const Behaviour*) { return FieldCodec<F>::save(*variable); };
        } else if constexpr (is_optional_content<F>::value) {
            // "No value" (null) is told apart from an empty one: the way string relies on it.
            using V = typename F::value_type;
            f.type_name = FieldCodec<V>::type_name;
            f.save = [variable](const Behaviour*) {
                return *variable ? FieldCodec<V>::save(**variable) : Json();
            };
        } else {
            f.type_name = "state";
            f.save = [](const Behaviour*) { return Json(); };
        }
        info_.class_fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    ClassBuilder& event(std::string name, void (C::*method)()) {
        static_assert(std::is_base_of_v<C, T>);
        info_.events.push_back({std::move(name), EventArgType::none, [method](Behaviour* b, const EventArg&) {
                                    (static_cast<T*>(b)->*method)();
                                }});
        return *this;
    }

    template <class C, class A>
    ClassBuilder& event(std::string name, void (C::*method)(A)) {
        static_assert(std::is_base_of_v<C, T>);
        using Arg = std::remove_cvref_t<A>;
        EventInfo e;
        e.name = std::move(name);
        if constexpr (std::is_same_v<Arg, int>) {
            e.arg = EventArgType::integer;
            e.call = [method](Behaviour* b, const EventArg& a) { (static_cast<T*>(b)->*method)(a.i); };
        } else if constexpr (std::is_same_v<Arg, float>) {
            e.arg = EventArgType::number;
            e.call = [method](Behaviour* b, const EventArg& a) { (static_cast<T*>(b)->*method)(a.f); };
        } else if constexpr (std::is_same_v<Arg, std::string>) {
            e.arg = EventArgType::string;
            e.call = [method](Behaviour* b, const EventArg& a) { (static_cast<T*>(b)->*method)(a.s); };
        } else if constexpr (std::is_same_v<Arg, ObjectRef>) {
            e.arg = EventArgType::object;
            e.call = [method](Behaviour* b, const EventArg& a) { (static_cast<T*>(b)->*method)(a.o); };
        } else {
            static_assert(sizeof(Arg) == 0,
                          "an event takes no argument, or one int, float, string or object");
        }
        info_.events.push_back(std::move(e));
        return *this;
    }

    // Extra reset work for class-level state that is not a plain variable.
    ClassBuilder& on_reset(std::function<void()> reset) {
        info_.reset_class_fields.push_back(std::move(reset));
        return *this;
    }

private:
    ClassInfo& info_;
};

class Registry {
public:
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    const std::vector<std::unique_ptr<ClassInfo>>& classes() const { return classes_; }
    // Restores every class-level field of every registered class to its default.
    void reset_class_fields() const;

    template <class T>
    const ClassInfo& add(const std::string& name);

private:
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::unordered_map<std::string, ClassInfo*> by_name_;
    std::unordered_map<std::type_index, ClassInfo*> by_type_;
};

Registry& registry();

template <class T>
const ClassInfo& Registry::add(const std::string& name) {
    if (const ClassInfo* known = find(std::type_index(typeid(T)))) return *known;
    auto info = std::make_unique<ClassInfo>();
    info->name = name;
    info->type = typeid(T);
    info->create = [] { return std::unique_ptr<Behaviour>(new T()); };
    info->clone = [](const Behaviour& b) {
        return std::unique_ptr<Behaviour>(new T(static_cast<const T&>(b)));
    };
    info->has_frame_hook = !std::is_same_v<decltype(&T::on_frame), decltype(&Behaviour::on_frame)>;
    info->frame_hooks = [](const std::vector<Behaviour*>& list, std::size_t begin, std::size_t end) {
        // The list may grow meanwhile (a hook making behaviours live): read it afresh each time.
        for (std::size_t k = begin; k < end; ++k) {
            Behaviour* b = list[k];
            if (b->ready_for_frame()) static_cast<T*>(b)->T::on_frame();
        }
    };
    info->has_trigger_hook =
        !std::is_same_v<decltype(&T::on_trigger_enter), decltype(&Behaviour::on_trigger_enter)> ||
        !std::is_same_v<decltype(&T::on_trigger_leave), decltype(&Behaviour::on_trigger_leave)>;
    info->takes_taps = !std::is_same_v<decltype(&T::on_press), decltype(&Behaviour::on_press)> ||
                       !std::is_same_v<decltype(&T::on_release), decltype(&Behaviour::on_release)>;
    if constexpr (requires(ClassBuilder<T> & c) { T::describe(c); }) {
        ClassBuilder<T> builder(*info);
        T::describe(builder);
    }
    ClassInfo* raw = info.get();
    classes_.push_back(std::move(info));
    by_name_[raw->name] = raw;
    by_type_[raw->type] = raw;
    return *raw;
}

// Registers T under `name` (once; later calls return the first registration).
template <class T>
const ClassInfo& register_class(const std::string& name) {
    return registry().add<T>(name);
}

}  // namespace engine
