// Footstep and transition sounds: clips from the touched tile, the random pick, the follow-up object
// and self-destruction.
#include <gtest/gtest.h>

#include "character/SoundStep.h"
#include "character/TransitionMetka.h"
#include "character/character_scene.h"
#include "engine/audio/null_audio_device.h"
#include "engine/areas/circle_area.h"
#include "engine/audio/sound_source.h"

namespace {

using character_test::CharacterScene;
using character_test::lattice;

class StepSounds : public CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        for (const char* n : {"wood_1", "wood_2", "wood_3", "wood_4", "own_1", "own_2", "own_3", "own_4"}) {
            engine::SoundClip c;
            c.name = n;
            // Keeps the address of the stored clip, not of the local one, so tests can compare
            // clips by pointer.
            clips_[n] = &engine::assets().add_sound(c);
        }
        floor({"##"});
        // Of the two tiles only (1, 0) gets clips, and the template has its own four, so the clip
        // found on a step tells where it came from.
        Platform* p = tile_at(1, 0)->get_component<Platform>();
        p->Step_1 = clips_["wood_1"];
        p->Step_2 = clips_["wood_2"];
        p->Step_3 = clips_["wood_3"];
        p->Step_4 = clips_["wood_4"];
    }
    engine::Object* step_template(bool physic) {
        engine::Object* t = scene.create_template_object("Step");
        auto* s = t->add_component<SoundStep>();
        s->SoundPhysic = physic;
        s->Step_1 = clips_["own_1"];
        s->Step_2 = clips_["own_2"];
        s->Step_3 = clips_["own_3"];
        s->Step_4 = clips_["own_4"];
        t->add_component<engine::SoundSource>();
        // A small circle: a step made at a tile's centre touches that tile, and SoundPhysic
        // decides whether the touch counts.
        t->add_component<engine::CircleArea>()->set_radius(0.1f);
        return t;
    }
    const engine::SoundClip* clip_of(engine::Object* o) const {
        return o->get_component<engine::SoundSource>()->clip;
    }
    std::map<std::string, const engine::SoundClip*> clips_;
};

TEST_F(StepSounds, AStepOnATileTakesItsFourClipsAndPicksOneByTheDraw) {
    struct Case {
        float r;
        const char* clip;
    };
    // Upper bounds are inclusive: a draw up to 0.25 takes the first clip, up to 0.5 the second, up
    // to 0.75 the third, above that the fourth. So 0.25 gives wood_1 and 0.26 gives wood_2.
    for (Case c : {Case{0.0f, "wood_1"}, Case{0.25f, "wood_1"}, Case{0.26f, "wood_2"}, Case{0.5f, "wood_2"},
                   Case{0.75f, "wood_3"}, Case{0.9f, "wood_4"}, Case{1.0f, "wood_4"}}) {
        SCOPED_TRACE(c.r);
        engine::Object* step =
            engine::instantiate(step_template(true), {lattice(1, 0).x, lattice(1, 0).y, 0}, 0);
        // Must be queued before the frame, because the step draws while that frame runs.
        engine::random::force_next_floats({c.r});
        frame();
        SoundStep* s = step->get_component<SoundStep>();
        EXPECT_EQ(s->Step_1, clips_["wood_1"]);
        EXPECT_EQ(s->Step_4, clips_["wood_4"]);
        EXPECT_EQ(clip_of(step), clips_[c.clip]);
        EXPECT_FALSE(step->get_component<engine::CircleArea>()->enabled()) << "only the first tile counts";
        s->a_UnlimitDestroy();
        frame();
    }
}

TEST_F(StepSounds, WithoutSoundPhysicTheTileIsIgnored) {
    engine::Object* step =
        engine::instantiate(step_template(false), {lattice(1, 0).x, lattice(1, 0).y, 0}, 0);
    frame();
    // With no touch taken in, nothing is drawn either: the step keeps its own clips, its source
    // has no clip and its area stays on.
    EXPECT_EQ(step->get_component<SoundStep>()->Step_1, clips_["own_1"]);
    EXPECT_EQ(clip_of(step), nullptr);
    EXPECT_TRUE(step->get_component<engine::CircleArea>()->enabled());
}

TEST_F(StepSounds, DestroyWaitsUntilTheStepHasBeenHeard) {
    engine::NullAudioDevice audio;
    // Uninstalls the device on every way out, also when an assertion returns early. It is declared
    // after audio and so destroyed before it, which keeps the engine from holding a pointer to a
    // dead device.
    struct Installed {
        explicit Installed(engine::AudioDevice* d) { engine::set_audio_device(d); }
        ~Installed() { engine::set_audio_device(nullptr); }
    } installed(&audio);
    engine::SoundClip wood;
    wood.name = "step_wood_1";
    engine::ClipResult loaded = audio.load_clip(MINDROOMS_CONTENT_DIR "/sounds/step_wood_1.wav");
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    wood.device_clip = static_cast<int>(loaded.clip.value);
    wood.duration = audio.clip_duration(loaded.clip);
    // One clip in all four places makes the draw irrelevant, so the length to wait for is known.
    Platform* p = tile_at(1, 0)->get_component<Platform>();
    p->Step_1 = p->Step_2 = p->Step_3 = p->Step_4 = &wood;

    // A reference that turns false when the object goes; a plain pointer would dangle in the loop
    // below.
    engine::ObjectRef step =
        engine::instantiate(step_template(true), {lattice(1, 0).x, lattice(1, 0).y, 0}, 0);
    frame();
    ASSERT_TRUE(step->get_component<engine::SoundSource>()->is_playing());
    // The clip's event comes every frame here; only a silent step goes.
    float heard = 0;
    // The cap of one second ends the loop if the step never goes. The device and the scene are
    // advanced separately, so both get the same frame time.
    while (step && heard < 1) {
        step->get_component<SoundStep>()->a_Destroy();
        audio.update(character_test::kFrame);
        frame();
        heard += character_test::kFrame;
    }
    EXPECT_FALSE(step);
    EXPECT_GE(heard, wood.duration);
    // Late by less than two frames, 0.1 s, is accepted; early is not.
    EXPECT_LT(heard, wood.duration + 2 * character_test::kFrame);
    // The step goes before the device does.
    scene.clear();
}

TEST_F(StepSounds, AStepMadeUnderAMovingObjectStaysWhereItWasMade) {
    engine::Object* cart = scene.create_object("Cart");
    cart->set_position({3, 3, 0});
    // The cart is passed as parent, yet the step ends up at the top of the scene. Still attached,
    // it would be at (5.5, 3) after the cart's move.
    engine::Object* step = engine::instantiate(step_template(false), {3.5f, 3, 0}, 0, cart);
    EXPECT_EQ(step->parent(), nullptr);
    EXPECT_EQ(step->position(), (engine::Vec3{3.5f, 3, 0}));
    cart->translate({2, 0, 0});
    frame();
    EXPECT_EQ(step->position(), (engine::Vec3{3.5f, 3, 0}));
}

TEST_F(StepSounds, TheFollowUpComesOnceWhenTheDelayRunsOut) {
    engine::Object* follow = scene.create_template_object("Echo");
    // Differs from the step's (5, 5), so the position check shows that the follow-up keeps its
    // template's own place.
    follow->set_local_position({1, 2, 0});
    struct Case {
        float delay;
        int framesBefore;  // frames without the follow-up
    };
    // A delay of zero or less gives the follow-up in the first frame. With 0.12 s two frames reach
    // 0.10 and are too few; the third reaches 0.15.
    for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0.12f, 2}}) {
        SCOPED_TRACE(c.delay);
        engine::Object* t = step_template(false);
        t->get_component<SoundStep>()->EndObjCreate = follow;
        t->get_component<SoundStep>()->CreateSlepTime = c.delay;
        engine::Object* step = engine::instantiate(t, {5, 5, 0}, 0);
        frames(c.framesBefore);
        EXPECT_EQ(engine::find_object("Echo(Clone)"), nullptr);
        if (c.delay > 0) {
            step->get_component<SoundStep>()->a_Destroy();
            EXPECT_FALSE(step->destroyed()) << "a running delay keeps the object";
        }
        frame();
        engine::Object* echo = engine::find_object("Echo(Clone)");
        ASSERT_NE(echo, nullptr);
        EXPECT_EQ(echo->position(), (engine::Vec3{1, 2, 0}));
        // Further frames would bring a second follow-up if the delay could run out twice.
        frames(3);
        int count = 0;
        scene.for_each_object([&count](engine::Object& o) { count += o.name() == "Echo(Clone)"; }, false);
        EXPECT_EQ(count, 1);
        step->get_component<SoundStep>()->a_Destroy();
        frame();
        EXPECT_EQ(engine::find_object("Step(Clone)"), nullptr) << "delay over and silent: gone";
        engine::destroy(echo);
        frame();
    }
}

TEST_F(StepSounds, CopySoundKeepsTheNameAndPlace) {
    engine::Object* step = engine::instantiate(step_template(false), {2, 1, 0}, 0);
    // Renamed so that a copy called by the template's or a clone's name would not be counted.
    step->set_name("Knock");
    step->get_component<SoundStep>()->a_CopySound();
    int count = 0;
    scene.for_each_object(
        [&count](engine::Object& o) {
            if (o.name() == "Knock") {
                ++count;
                EXPECT_EQ(o.position(), (engine::Vec3{2, 1, 0}));
            }
        },
        false);
    EXPECT_EQ(count, 2);
}

TEST_F(StepSounds, CopySoundPutsTheCopyUnderTheParentContentGaveTheOriginal) {
    engine::Object* shelf = scene.create_object("Shelf");
    shelf->set_position({4, 1, 0});
    engine::Object* step = engine::instantiate(step_template(false), {5, 2, 0}, 0);
    // The parent is set after creation, because one given to instantiate is dropped. The world
    // position is kept, so (5, 2) becomes (1, 1) under the shelf.
    step->set_parent(shelf, true);
    step->set_name("Knock");
    step->get_component<SoundStep>()->a_CopySound();
    ASSERT_EQ(shelf->child_count(), 2u);
    engine::Object* copy = shelf->child(1);
    EXPECT_EQ(copy->name(), "Knock");
    EXPECT_EQ(copy->position(), (engine::Vec3{5, 2, 0}));
    shelf->translate({1, 0, 0});
    EXPECT_EQ(copy->position(), (engine::Vec3{6, 2, 0})) << "it moves with the shelf";
}

TEST_F(StepSounds, TheTransitionSoundPicksWithStrictBoundsAndSurvivesALoad) {
    struct Case {
        float r;
        const char* clip;
    };
    // Here the bounds are strict, unlike SoundStep's: a draw of exactly 0.25 already takes the
    // second clip, 0.5 the third and 0.75 the fourth.
    for (Case c : {Case{0.0f, "own_1"}, Case{0.25f, "own_2"}, Case{0.5f, "own_3"}, Case{0.75f, "own_4"},
                   Case{1.0f, "own_4"}}) {
        SCOPED_TRACE(c.r);
        // Inactive until its clips and source are set, as the behaviour picks in its first frame.
        engine::Object* o = scene.create_object("Whoosh", nullptr, false);
        auto* t = o->add_component<TransitionMetka>();
        t->Step1 = clips_["own_1"];
        t->Step2 = clips_["own_2"];
        t->Step3 = clips_["own_3"];
        t->Step4 = clips_["own_4"];
        o->add_component<engine::SoundSource>();
        o->set_active(true);
        engine::random::force_next_floats({c.r});
        frame();
        EXPECT_EQ(o->name(), "TransitionMetka");
        EXPECT_TRUE(o->kept_across_load());
        EXPECT_EQ(clip_of(o), clips_[c.clip]);
        t->a_Destroy();
        frame();
    }
}

}  // namespace
