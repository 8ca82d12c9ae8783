/*
 * Runs animation clips on a small scene and records what their events call, so that tests can
 * compare the calls and their order. A test first adds clips and controllers as JSON text, then
 * calls make_thing(), which links the library and builds the animated object, then steps time with
 * frame(). Events reach the Recorder beside the animator, which writes to the shared journal. Some
 * of its handlers also destroy or hide an object or switch the state, so that a test can do this
 * from inside an event.
 */
#pragma once
// A scene with an animated object "Root/Thing" carrying recorders whose events write to a journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/animation/animation_library.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/core/time.h"

namespace animation_test {

// One list shared by the whole test program, in call order; SetUp() empties it, or entries from an
// earlier test would lead the next comparison.
inline std::vector<std::string> journal;

class Recorder : public engine::Behaviour {
public:
    // Goes in front of the entries, as in "R:Hit", to tell several recorders apart; Mark() writes
    // its string without it.
    std::string label = "R";
    // Clip events find their handler by the names given here, and check_animator() compares the
    // clip's argument with the type the handler takes.
    static void describe(engine::ClassBuilder<Recorder>& c) {
        c.event("Hit", &Recorder::Hit);
        c.event("Mark", &Recorder::Mark);
        c.event("Count", &Recorder::Count);
        c.event("Scale", &Recorder::Scale);
        c.event("Point", &Recorder::Point);
        c.event("Kill", &Recorder::Kill);
        c.event("Hide", &Recorder::Hide);
        c.event("Go", &Recorder::Go);
        c.event("Destroy", &Recorder::Destroy);
    }
    void Hit() { journal.push_back(label + ":Hit"); }
    void Mark(std::string s) { journal.push_back(s); }
    void Count(int i) { journal.push_back(label + ":Count " + std::to_string(i)); }
    // std::to_string prints six decimals, so 0.5 is written as "R:Scale 0.500000".
    void Scale(float f) { journal.push_back(label + ":Scale " + std::to_string(f)); }
    void Point(engine::ObjectRef o) { journal.push_back(label + ":Point " + (o ? o->name() : "none")); }
    // The entry is written before the object is destroyed, so the call shows in the journal
    // whatever follows.
    void Kill() {
        journal.push_back(label + ":Kill");
        engine::destroy(&object());
    }
    void Hide() {
        journal.push_back(label + ":Hide");
        object().set_active(false);
    }
    void Destroy(engine::ObjectRef o) {
        journal.push_back(label + ":Destroy");
        engine::destroy(o);
    }
    // Needs an Animator on the same object, with a controller that has a state "Other", such as
    // the one solo() builds.
    void Go() {
        journal.push_back(label + ":Go");
        object().get_component<engine::Animator>()->play("Other");
    }
};

// Declares none of the events: must not be called.
class Bystander : public engine::Behaviour {};

class AnimationFixture : public testing::Test {
protected:
    void SetUp() override {
        engine::register_class<Recorder>("Recorder");
        engine::register_class<Bystander>("Bystander");
        engine::register_class<engine::Animator>("Animator");
        engine::register_class<engine::SpriteRenderer>("SpriteRenderer");
        engine::set_scene(&scene);
        engine::context().reset();
        journal.clear();
    }
    void TearDown() override { engine::context().reset(); }

    void clip(const std::string& name, const std::string& json) {
        engine::animation_library().add_clip(name, engine::Json::parse(json), name + ".clip.json");
    }
    void controller(const std::string& name, const std::string& json) {
        engine::animation_library().add_controller(name, engine::Json::parse(json),
                                                   name + ".controller.json");
    }
    // A controller "solo" with one state "Main" playing `clip_name`, plus a state "Other" playing "empty".
    void solo(const std::string& clip_name) {
        clip("empty", R"({"length": 10, "wrap": "once"})");
        controller("solo", R"({"states": [{"name": "Main", "clip": ")" + clip_name +
                               R"("}, {"name": "Other", "clip": "empty"}]})");
    }
    // "Root/Thing" with a recorder, then an animator running `controller_name`; built inactive and then
    // activated, as the content loader does.
    engine::Animator* make_thing(const std::string& controller_name, const std::string& name = "Thing",
                                 engine::Object* parent = nullptr) {
        // Linking throws on an unknown clip, sprite or class, so everything a test uses has to be
        // added before this call.
        engine::animation_library().link();
        // Root is made once and then shared by later things. A test that clears the scene must
        // also set root to null, or this would keep a pointer to a destroyed object.
        if (!root) root = scene.create_object("Root");
        engine::Object* thing = scene.create_object(name, parent ? parent : root, false);
        thing->add_component<Recorder>();
        auto* a = thing->add_component<engine::Animator>();
        a->controller = controller_name;
        thing->set_active(true);
        return a;
    }
    void frame(float seconds) { engine::run_frame(scene, {seconds, {}}); }

    engine::Scene scene;
    engine::Object* root = nullptr;
};

}  // namespace animation_test
