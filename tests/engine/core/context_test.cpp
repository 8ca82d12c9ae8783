// The engine context: one reset brings every service back to a clean engine, whatever a test left.
#include <gtest/gtest.h>

#include "engine/animation/animation_library.h"
#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/areas/area_world.h"
#include "engine/areas/box_area.h"
#include "engine/areas/pointer_router.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_source.h"
#include "engine/content/assets.h"
#include "engine/core/context.h"
#include "engine/core/engine_classes.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/draw/sorting_layers.h"
#include "engine/reflect/registry.h"
#include "engine/services/device.h"
#include "engine/services/key_value_store.h"
#include "engine/services/streaming_assets.h"

namespace {

// Gives the reset a class-level field to restore. The field is made known through class_field and
// lives outside the scene, so emptying the scene alone would leave the 5 that the test writes into
// it.
struct Counter : engine::Behaviour {
    static int total;
    static void describe(engine::ClassBuilder<Counter>& c) { c.class_field("total", &Counter::total); }
};
int Counter::total = 0;

// Everything a test can leave behind, in every service at once.
void dirty_every_service(engine::Scene& scene, engine::NullAudioDevice& audio) {
    engine::Object* o = scene.create_object("Thing");
    o->add_component<engine::BoxArea>();
    o->add_component<Counter>();
    engine::animation_library().add_clip("idle", engine::Json::parse(R"({"length": 1})"), "idle.clip.json");
    // The press has no release after it, so the pointer is still down when the reset comes. The
    // same frame also moves the frame count off zero, which the check on frame_count relies on.
    engine::run_frame(scene, {0.25f, {{engine::PointerPhase::press, {0, 0}}}});
    Counter::total = 5;
    engine::Sprite s;
    s.name = "sheet:frame";
    engine::assets().add_sprite(s);
    engine::set_sorting_layers({"Default", "Mental"});
    // The device is handed over as a bare pointer to a local of the test, so the reset has to let
    // go of it before that local ends.
    engine::set_audio_device(&audio);
    engine::store().set_int("HP", 3);
    engine::StreamingAssets::set_root("content/StreamingAssets");
    engine::time::set_scale(0.5f);
    // Nothing here draws a number, so the forced 4 is still waiting when the reset runs.
    engine::random::force_next_ints({4});
    engine::Device::request_quit();
    engine::log::info("left over");
}

TEST(EngineContext, OneResetLeavesACleanEngine) {
    engine::register_engine_classes();
    engine::register_class<Counter>("Counter");
    // No set_scene call follows, yet this scene is expected to be the current one below:
    // constructing it is enough.
    engine::Scene scene;
    engine::NullAudioDevice audio;
    engine::context().reset();
    // Takes the first number after a reset as the reference, then resets the generator again so
    // that this draw does not shift the sequence. The final draw must use the same bounds to be
    // comparable.
    const int firstDraw = [] {
        const int v = engine::random::range(0, 1000000);
        engine::random::reset();
        return v;
    }();

    dirty_every_service(scene, audio);
    // Proof that the mess really landed; without it the checks after the reset could pass on
    // services that were never touched.
    ASSERT_TRUE(engine::pointer_router().is_down());
    ASSERT_EQ(engine::area_world().area_count(), 1u);

    engine::context().reset();
    EXPECT_EQ(&engine::context().scene(), &scene) << "the current scene stays current, emptied";
    EXPECT_EQ(scene.find("Thing"), nullptr);
    EXPECT_EQ(engine::area_world().area_count(), 0u);
    EXPECT_FALSE(engine::pointer_router().is_down());
    EXPECT_EQ(engine::animation_library().clip("idle"), nullptr);
    EXPECT_EQ(engine::assets().sprite("sheet:frame"), nullptr);
    EXPECT_EQ(engine::sorting_layers(), std::vector<std::string>{"Default"});
    EXPECT_EQ(engine::audio_device(), nullptr);
    EXPECT_EQ(Counter::total, 0) << "class-level fields at their defaults";
    EXPECT_EQ(engine::store().get_int("HP"), 0);
    EXPECT_TRUE(engine::StreamingAssets::root().empty());
    EXPECT_FLOAT_EQ(engine::time::scale(), 1.0f);
    EXPECT_EQ(engine::time::frame_count(), 0u);
    EXPECT_EQ(engine::random::range(0, 1000000), firstDraw) << "forced values dropped, the default seed again";
    EXPECT_FALSE(engine::Device::quit_requested());
    EXPECT_TRUE(engine::log::captured().empty());
    EXPECT_NE(engine::registry().find("Counter"), nullptr) << "registrations stay";
}

// With no current scene there is nothing to empty, but the other services must still be reset, as
// the store's HP shows.
TEST(EngineContext, ResetWithoutAScene) {
    engine::set_scene(nullptr);
    engine::store().set_int("HP", 3);
    engine::context().reset();
    EXPECT_EQ(engine::scene_or_null(), nullptr);
    EXPECT_EQ(engine::store().get_int("HP"), 0);
}

}  // namespace
