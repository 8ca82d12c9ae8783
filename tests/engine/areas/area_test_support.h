/*
 * Builds small scenes for the area tests and logs which trigger and pointer hooks the engine
 * calls, in the order it calls them. AreaScene registers the classes and resets the engine
 * context, then make() creates objects that carry one area and one Recorder pointing at the
 * scene's shared journal. frame() runs one engine frame with the pointer events it is given, and
 * take() hands over the log.
 */
#pragma once
// Small scene builders shared by the area tests.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/context.h"
#include "engine/areas/area_world.h"
#include "engine/areas/box_area.h"
#include "engine/areas/circle_area.h"
#include "engine/core/engine_classes.h"
#include "engine/core/frame.h"
#include "engine/areas/pointer_router.h"
#include "engine/areas/polygon_area.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "engine/draw/sorting_layers.h"

namespace area_test {

// Writes every trigger and pointer hook into a shared journal as "label:hook[:other]".
class Recorder : public engine::Behaviour {
public:
    std::string label;
    std::vector<std::string>* journal = nullptr;
    std::function<void(const engine::Contact&)> on_enter;

    void note(const std::string& s) {
        // Without a journal the hooks still run but log nothing.
        if (journal) journal->push_back(label + ":" + s);
    }
    // Logs before it calls on_enter, so anything the callback sets off comes later in the journal.
    void on_trigger_enter(const engine::Contact& c) override {
        note("enter:" + c.name);
        if (on_enter) on_enter(c);
    }
    void on_trigger_leave(const engine::Contact& c) override { note("leave:" + c.name); }
    void on_press() override { note("press"); }
    void on_release() override { note("release"); }
    void on_pointer_enter() override { note("pointer_enter"); }
    void on_pointer_leave() override { note("pointer_leave"); }
};

class AreaScene {
public:
    AreaScene() {
        engine::register_engine_classes();
        engine::register_class<Recorder>("AreaRecorder");
        engine::context().reset();
    }
    ~AreaScene() { engine::context().reset(); }

    // An active object at `at` with a recorder named after it and the area T built by `setup`.
    template <class T, class Setup>
    engine::Object* make(const std::string& name, engine::Vec3 at, Setup setup, float rotation = 0) {
        // Created inactive so that placement, area and recorder are all set before set_active;
        // otherwise the area could go live with its default shape.
        engine::Object* o = scene.create_object(name, nullptr, false);
        o->set_local_position(at);
        o->set_local_rotation(rotation);
        setup(*o->add_component<T>());
        auto* r = o->add_component<Recorder>();
        r->label = name;
        r->journal = &journal;
        o->set_active(true);
        return o;
    }
    engine::Object* box(const std::string& name, engine::Vec3 at, engine::Vec2 size = {1, 1}) {
        return make<engine::BoxArea>(name, at, [size](engine::BoxArea& b) { b.set_size(size); });
    }
    engine::Object* circle(const std::string& name, engine::Vec3 at, float radius = 0.5f) {
        return make<engine::CircleArea>(name, at, [radius](engine::CircleArea& c) { c.set_radius(radius); });
    }

    void frame(std::vector<engine::WorldPointerEvent> pointer = {}) {
        engine::FrameInput in;
        in.pointer = std::move(pointer);
        engine::run_frame(scene, in);
    }
    // Empties the journal as it returns it, so each call gives only what was logged since the
    // last.
    std::vector<std::string> take() { return std::exchange(journal, {}); }

    engine::Scene scene;
    std::vector<std::string> journal;
};

}  // namespace area_test
