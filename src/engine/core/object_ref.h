#pragma once
// Checked handles. A behaviour never keeps a raw pointer to another object: it keeps an ObjectRef,
// which reads as none from the moment the object is destroyed.
#include <cstdint>
#include <functional>
#include <unordered_map>

namespace engine {

class Object;

// A handle dereferenced after its object was destroyed: a programming error.
[[noreturn]] void fail_dead_reference(const char* what);

class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(const Object* object);  // NOLINT: a pointer converts to its handle
    ObjectRef(std::nullptr_t) {}      // NOLINT

    // The object, or nullptr once it is destroyed (or when the handle is empty).
    Object* get() const;
    Object* operator->() const;  // asserts the object is alive
    Object& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return index_ == o.index_ && generation_ == o.generation_; }
    bool operator==(const Object* o) const { return get() == o; }
    bool empty() const { return generation_ == 0; }
    void reset() {
        index_ = 0;
        generation_ = 0;
    }

    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return generation_; }

private:
    friend class Scene;
    ObjectRef(std::uint32_t index, std::uint32_t generation) : index_(index), generation_(generation) {}
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;  // 0 is never a live generation
};

// A handle to the first component of type T on an object: reads as none when the object is gone or
// no longer has such a component.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* component);      // NOLINT
    explicit Ref(ObjectRef object) : object_(object) {}

    T* get() const;
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return object_ == o.object_; }
    ObjectRef object() const { return object_; }
    ObjectRef& object() { return object_; }

private:
    ObjectRef object_;
};

}  // namespace engine

template <>
struct std::hash<engine::ObjectRef> {
    std::size_t operator()(const engine::ObjectRef& r) const noexcept {
        // A shift by 32 is undefined where size_t has 32 bits (WebAssembly, 32-bit ARM phones).
        if constexpr (sizeof(std::size_t) >= 8) {
            return (static_cast<std::size_t>(r.generation()) << 32) ^ r.index();
        } else {
            return static_cast<std::size_t>(r.index() ^ (r.generation() * 0x9E3779B1u));
        }
    }
};

namespace engine {
// Old object → its copy, for references inside a copied tree.
using RefMap = std::unordered_map<ObjectRef, ObjectRef>;
}  // namespace engine
