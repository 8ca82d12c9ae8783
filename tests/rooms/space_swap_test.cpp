// The animated space swap and the space scale effect, and what a space does when it starts and
// whenever it comes back.
#include "engine/core/scene.h"
#include "rooms/DopCogitation.h"
#include "rooms/RescaleEffect.h"
#include "rooms/portal_scene.h"

namespace {

using rooms_test::PortalScene;

// Stands for a grass tuft: counts the restarts its room asks for by the operation's name.
class GrassProbe : public engine::Behaviour {
public:
    int restarts = 0;
    void SetSleepTime() { ++restarts; }
    // Registered under the operation's name as a string, so a call that knows only "SetSleepTime"
    // reaches the probe although it is not the real grass type.
    static void describe(engine::ClassBuilder<GrassProbe>& c) { c.event("SetSleepTime", &GrassProbe::SetSleepTime); }
};

// Adds to the base's camera, hall and thought space a common day root and a DopCogitation sitting
// under the hall. Because the swap hangs there, it goes inactive together with the hall, so a test
// that runs it twice has to switch the hall on again first.
class SpaceSwap : public PortalScene {
protected:
    void SetUp() override {
        PortalScene::SetUp();
        engine::register_class<GrassProbe>("GrassProbe");
        auto& lib = engine::animation_library();
        // One bool and no transitions: the controller only stores CogiTransition, which look()
        // reads back directly instead of judging by an animation state.
        lib.add_controller("look", engine::Json::parse(R"({
              "parameters": [{"name": "CogiTransition", "type": "bool"}],
              "states": [{"name": "Idle", "clip": "circle_wait"}], "transitions": []})"),
                           "look");
        lib.link();
        // The swap's day: the camera under the day's root, the spaces beside it.
        day = scene.create_object("Day_1");
        // look() searches from the day by the path "Camera/Inventar", so the camera has to hang
        // under it.
        camera->set_parent(day);
        camFon = scene.create_object("CamFon", camera);
        // Built inactive, so that the Animator already has its controller when the object is
        // switched on.
        engine::Object* inventar = scene.create_object("Inventar", camera, false);
        inventar->add_component<engine::Animator>()->controller = "look";
        inventar->set_active(true);
        hall->set_parent(day);
        thought->set_parent(day);
        engine::Object* swapObject = scene.create_object("Swap", hall, false);
        swap = swapObject->add_component<DopCogitation>();
        swap->SpaceObj = thought;
        swap->CogiTranObj = circle;
        swapObject->set_active(true);
    }

    bool look() const { return day->find_child("Camera/Inventar")->get_component<engine::Animator>()->get_bool("CogiTransition"); }

    engine::Object* day = nullptr;
    engine::Object* camFon = nullptr;
    DopCogitation* swap = nullptr;
};

TEST_F(SpaceSwap, TheBackdropSwitchesOffAtOnceOrOnOnlyAtTheEndDependingOnTheTarget) {
    for (bool toCogi : {false, true}) {
        SCOPED_TRACE(toCogi ? "into a thought space" : "into an ordinary room");
        // The backdrop starts opposite to its expected end. Into an ordinary room it goes on, off,
        // off; into a thought space it goes off, off, on.
        camFon->set_active(!toCogi);
        // Only this flag tells the two directions apart; SpaceObj stays the thought space in both
        // passes.
        swap->ToCogi = toCogi;
        hall->set_active(true);
        thought->set_active(false);
        Character::isActive = true;

        // Between the two calls both spaces are on, the character is held and the platform list is
        // empty. The second call ends that state.
        swap->a_ActivateNewSpace();
        EXPECT_FALSE(camFon->active_self());
        EXPECT_TRUE(look());
        EXPECT_TRUE(DopCogitation::Transition);
        EXPECT_TRUE(thought->active_self());
        EXPECT_TRUE(hall->active_self());
        EXPECT_FALSE(Character::isActive);
        EXPECT_TRUE(Map::PlatformsPos.empty());
        EXPECT_NE(engine::find_with_tag("CogiTranCircle"), nullptr);

        swap->a_DeactivateOldSpace();
        EXPECT_EQ(camFon->active_self(), toCogi);
        EXPECT_FALSE(look());
        EXPECT_FALSE(hall->active_self());
        EXPECT_EQ(Character::activeCharacter.get(), thought->find_child("Character")->get_component<Character>());
        EXPECT_TRUE(Character::isActive);
        EXPECT_TRUE(Map::arrMap.has_value());
        EXPECT_TRUE(DopCogitation::Transition) << "it stays set once set";
        // Neither swap step removes the circle, so it is destroyed here; otherwise the next pass
        // could find this one by its tag.
        engine::destroy(engine::find_with_tag("CogiTranCircle"));
        frame();
    }
}

TEST_F(SpaceSwap, TheScaleEffectGivesTheSpaceBackUnscaledToItsOwnParent) {
    for (bool cogi : {false, true}) {
        SCOPED_TRACE(cogi ? "a thought space" : "an ordinary room");
        // Set before the effect is switched on, since the effect has already taken its space by
        // the time set_active returns.
        RescaleEffect::ForCogiSpace = cogi;
        engine::Object* space = cogi ? thought : hall;
        hall->set_active(!cogi);
        thought->set_active(cogi);
        const engine::Vec3 at = space->position();
        engine::Object* effect = scene.create_object("Effect", day, false);
        effect->set_position({1, 2, 0});
        effect->add_component<RescaleEffect>();
        effect->set_active(true);
        EXPECT_EQ(space->parent(), effect);

        // Uneven scales on both objects make a missed reset visible: the space's x scale would
        // come back as 2, or as 2 * 0.4 = 0.8, instead of 1.
        effect->set_local_scale({0.4f, 1.7f, 1});
        space->set_local_scale({2, 3, 1});
        effect->get_component<RescaleEffect>()->Destroy();
        EXPECT_EQ(space->parent(), day);
        EXPECT_EQ(space->local_scale(), (engine::Vec3{1, 1, 1}));
        EXPECT_NEAR(space->position().x, at.x, 1e-5f);
        EXPECT_NEAR(space->position().y, at.y, 1e-5f);
        EXPECT_TRUE(effect->destroyed());
        frame();
    }
}

TEST_F(SpaceSwap, ASpacePaintsTheBackgroundOrTheCircleAndRestartsItsGrass) {
    engine::Object* grass = scene.create_object("Tuft", thought, false);
    grass->set_tag("Grass");
    auto* probe = grass->add_component<GrassProbe>();
    grass->set_active(true);
    auto* background = &camera->get_component<engine::Camera>()->background;

    // Has to run before the colour is noted below, or the hall's own painting could fall into the
    // passage's frame and look like a change made by the thought space.
    frame();  // the hall's first frame paints the background
    // A thought space entered for the first time paints the circle, not the camera.
    const engine::Color before = *background;
    portal_of(hallPortal).StartCogiTran();
    EXPECT_EQ(probe->restarts, 1);
    engine::Object* fill = engine::find_with_tag("CogiTranCircle")->find_child("CircleFon");
    // Painted white first, so the thought colour found after the next frame must have been set in
    // that frame.
    fill->get_component<engine::SpriteRenderer>()->color = {1, 1, 1, 1};
    frame();
    EXPECT_EQ(fill->get_component<engine::SpriteRenderer>()->color, kThoughtColour);
    EXPECT_EQ(*background, before);
    finish_passage();

    // An ordinary room paints the camera's background at its first frame.
    engine::Object* yard = add_room("Yard", "Space", {0.2f, 0.7f, 0.3f, 1});
    // The tuft belongs to the thought space, which is still on while the yard is entered, so
    // switching on the yard reaches it too and the count goes from 1 to 2.
    add_portal(thought, 0, 2, yard)->get_component<Portal>()->StartCogiTran();
    frame();
    EXPECT_EQ(*background, (engine::Color{0.2f, 0.7f, 0.3f, 1}));
    EXPECT_EQ(Space::ActiveSpace.get(), yard->get_component<Space>());
    EXPECT_EQ(probe->restarts, 2) << "every room switched on restarts all the grass that is out";
    finish_passage();

    // No portal is involved here: plain activation of the room is enough for the third restart.
    thought->set_active(true);
    EXPECT_EQ(probe->restarts, 3) << "and its own room, each time it comes back";
}

}  // namespace
