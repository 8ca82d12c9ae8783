#pragma once
// Behaviour: every component on a scene object (the game's classes and the engine's own sprite,
// animator, area and sound components) derives from it and receives the engine's hooks.
#include <cstddef>
#include <new>
#include <string>

#include "engine/core/object_ref.h"

namespace engine {

class Object;
struct ClassInfo;

// The other side of a trigger contact. Name and tag are kept from when the contact began, so a leave
// caused by destroying the other object still says what it was.
struct Contact {
    ObjectRef other;
    std::string name;
    std::string tag;
};

class Behaviour {
public:
    virtual ~Behaviour() = default;

    // From behaviour_memory(): behaviours of one size side by side, in creation order.
    static void* operator new(std::size_t size);
    static void operator delete(void* memory, std::size_t size);
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* memory, std::size_t, std::align_val_t align) {
        ::operator delete(memory, align);
    }

    Object& object() const { return *owner_; }
    // False only before the component is added to an object.
    bool has_object() const { return owner_ != nullptr; }
    ObjectRef object_ref() const;
    const ClassInfo& class_info() const { return *class_info_; }

    bool enabled() const { return enabled_; }
    // Disabling stops every-frame calls and runs on_disabled at once; enabling runs on_enabled at once
    // (when the object is active in the hierarchy).
    void set_enabled(bool enabled);
    // Enabled, on an active object, and not destroyed.
    bool active_and_enabled() const;
    bool destroyed() const { return destroyed_; }
    // Live, started and not destroyed: its every-frame hook runs this frame.
    bool ready_for_frame() const { return frame_ready_; }

    // Hooks, called by the engine. Lifecycle contract:
    // - on_created: once, the first time the object is active in the hierarchy (inside the creating or
    //   activating call, before on_enabled of the same behaviour).
    // - on_enabled / on_disabled: each time the behaviour becomes live / stops being live (object
    //   activated or deactivated, behaviour enabled or disabled, destroyed).
    // - on_start: once, at the start of the first frame in which the behaviour is live.
    // - on_frame: every frame while live, after on_start.
    // - on_press / on_release / on_pointer_enter / on_pointer_leave: the pointer on the object's click area;
    //   the release goes to the pressed object wherever the pointer is.
    // - on_trigger_enter / on_trigger_leave: once per change of overlap between this object's area and
    // another.
    // - on_destroyed: once, when the object or the behaviour is destroyed (at the end of that frame).
    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_disabled() {}
    virtual void on_start() {}
    virtual void on_frame() {}
    virtual void on_press() {}
    virtual void on_release() {}
    virtual void on_pointer_enter() {}
    virtual void on_pointer_leave() {}
    virtual void on_trigger_enter(const Contact&) {}
    virtual void on_trigger_leave(const Contact&) {}
    virtual void on_destroyed() {}

protected:
    Behaviour() = default;
    // Copies content (the enabled flag and the subclass's fields); never lifecycle state.
    Behaviour(const Behaviour& other) : enabled_(other.enabled_) {}
    Behaviour& operator=(const Behaviour&) = delete;

private:
    friend class Object;
    friend class Scene;
    Object* owner_ = nullptr;
    const ClassInfo* class_info_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;  // on_created ran
    bool live_ = false;     // on_enabled ran and on_disabled has not
    bool started_ = false;  // on_start ran
    bool destroyed_ = false;
    bool start_queued_ = false;
    bool farewell_ = false;  // on_disabled / on_destroyed of its destruction ran
    bool frame_ready_ = false;  // live_ && started_ && !destroyed_, read once per frame
    int frame_slot_ = -1;       // index in the scene's every-frame list

    // The three flags behind frame_ready_ change only through these.
    void set_live(bool live) {
        live_ = live;
        frame_ready_ = live_ && started_ && !destroyed_;
    }
    void set_started() {
        started_ = true;
        frame_ready_ = live_ && !destroyed_;
    }
    void set_destroyed() {
        destroyed_ = true;
        frame_ready_ = false;
    }
};

}  // namespace engine
