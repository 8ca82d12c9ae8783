// The pressed look of a canvas button: darker and smaller while held, back as it was when lifted, slid
// off or hidden; the button's own alpha stays its clips' to change.
#include <gtest/gtest.h>

#include "app/game_classes.h"
#include "engine/areas/box_area.h"
#include "engine/areas/pointer_router.h"
#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "world/PressLook.h"

namespace {

using engine::PointerPhase;

// Drives one button through scripted pointer events, a frame at a time, and compares its scale and
// colour with the values set at the start. The button is configured while inactive and then given
// an empty frame, so it is running before the first press. The engine context is shared between
// tests and is therefore reset before and after each.
class PressLookTest : public testing::Test {
protected:
    void SetUp() override {
        mindrooms::register_game_classes();
        engine::context().reset();
        button = scene.create_object("Button", nullptr, false);
        button->set_local_scale({2, 2, 1});
        sprite = button->add_component<engine::SpriteRenderer>();
        sprite->color = {1.0f, 0.5f, 0.25f, 0.8f};
        button->add_component<engine::BoxArea>()->set_size({1, 1});
        look = button->add_component<PressLook>();
        button->set_active(true);
        frame({});
    }
    void TearDown() override { engine::context().reset(); }
    void frame(std::vector<engine::WorldPointerEvent> events) { engine::run_frame(scene, {0.05f, events}); }
    // Compares exactly, so the look must put back the stored values; undoing the factors by
    // division could leave rounding errors. Alpha is left out because clips may change it during a
    // press.
    bool looks_normal() const {
        return button->local_scale() == engine::Vec3{2, 2, 1} && sprite->color.r == 1.0f &&
               sprite->color.g == 0.5f && sprite->color.b == 0.25f;
    }

    engine::Scene scene;
    engine::Object* button = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    PressLook* look = nullptr;
};

TEST_F(PressLookTest, HeldItIsDarkerAndSmallerAndComesBackWhenLiftedOrSlidOff) {
    frame({{PointerPhase::press, {0, 0}}});
    EXPECT_TRUE(look->pressed());
    // Expected values use the component's own shade and shrink, so retuning those does not break
    // the test.
    EXPECT_FLOAT_EQ(sprite->color.g, 0.5f * look->shade);
    EXPECT_FLOAT_EQ(button->local_scale().x, 2 * look->shrink);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f) << "alpha is the clips'";

    sprite->color.a = 0.3f;  // a clip fades it meanwhile
    // The point (5, 5) is well outside the button even at scale 2. Restoring the colour here must
    // leave alpha at 0.3 and not bring back the 0.8 from the time of the press.
    frame({{PointerPhase::move, {5, 5}}});
    EXPECT_TRUE(looks_normal()) << "slid off";
    frame({{PointerPhase::move, {0.1f, 0}}});
    EXPECT_TRUE(look->pressed()) << "back on while still held";
    frame({{PointerPhase::release, {0.1f, 0}}});
    EXPECT_TRUE(looks_normal());
    EXPECT_FLOAT_EQ(sprite->color.a, 0.3f);

    // A finger that went down elsewhere and slides over it does not press it.
    frame({{PointerPhase::press, {5, 5}}});
    frame({{PointerPhase::move, {0, 0}}});
    EXPECT_FALSE(look->pressed());
    frame({{PointerPhase::release, {0, 0}}});
}

TEST_F(PressLookTest, HiddenWhileHeldItComesBackUnpressed) {
    frame({{PointerPhase::press, {0, 0}}});
    // No release arrives before the button is hidden, so hiding and showing must themselves end
    // the press. The check follows without a frame in between.
    button->set_active(false);
    button->set_active(true);
    EXPECT_TRUE(looks_normal());
    // The late release meets a button that is no longer pressed and must not disturb it. The next
    // frame then carries press and release together.
    frame({{PointerPhase::release, {0, 0}}});
    frame({{PointerPhase::press, {0, 0}}, {PointerPhase::release, {0, 0}}});
    EXPECT_TRUE(looks_normal()) << "a whole tap leaves it as it was";
}

}  // namespace
