// The camera's room swap: its order, the arriving character's place and facing, the background
// colour and the footsteps.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "engine/draw/camera.h"
#include "rooms/Kamera.h"
#include "rooms/Space.h"
#include "engine/audio/null_audio_device.h"
#include "engine/audio/sound_source.h"
#include "music/FonMusic.h"

namespace {

using character_test::lattice;

// Notes, when its room is switched on, what the swap had done by then.
class SwapProbe : public engine::Behaviour {
public:
    // These are static so that a test can read them without looking the probe up. They outlive a
    // test: SetUp zeroes the count alone, and the other two keep what the last on_enabled wrote.
    static bool oldRoomStillActive;
    static engine::ObjectRef characterAtEnable;
    static int enables;
    engine::ObjectRef oldRoom;
    void on_enabled() override {
        ++enables;
        // The reference is tested before it is followed, so a probe without an old room notes
        // false.
        oldRoomStillActive = oldRoom && oldRoom->active_in_hierarchy();
        characterAtEnable = Character::activeCharacter.object();
    }
};
bool SwapProbe::oldRoomStillActive = false;
engine::ObjectRef SwapProbe::characterAtEnable;
int SwapProbe::enables = 0;

class RoomSwap : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        engine::register_class<SwapProbe>("SwapProbe");
        SwapProbe::enables = 0;
        // Created inactive and switched on once both components are in, so that hooks run on
        // enabling find the camera complete. Its dark grey is neither black nor a room colour used
        // here, which makes a change, or the lack of one, visible.
        camera = scene.create_object("Camera", nullptr, false);
        camera->set_position({0, 0, -50});
        camera->add_component<engine::Camera>()->background = {0.1f, 0.1f, 0.1f, 1};
        camera->add_component<Kamera>();
        camera->set_active(true);
        floor({"###", "###", "###"});
        bedroomCharacter = make_character(1, 1);
    }

    // An inactive second room with its own character and an arrival point.
    engine::Object* second_room(const char* name, const char* tag, engine::Color colour) {
        // The room stays inactive until the swap switches it on; were it active from the start,
        // the probe would fire during the setup and note the wrong moment.
        engine::Object* r = scene.create_object(name, nullptr, false);
        r->set_tag(tag);
        r->add_component<Space>()->FonColor = colour;
        r->add_component<SwapProbe>()->oldRoom = room;
        // make_character puts her into whatever the member room names, so it points at the new
        // room for the moment. Without setting it back, the tests would take the entered room for
        // the one being left.
        engine::Object* bedroom = room;
        room = r;
        engine::Object* ch = make_character(0, 0);
        ch->set_name("Character");
        // Her own z of 2 differs from the arrival point's 9, so the swap test can tell which
        // survives: the point (2.5, -1.5, 9) must give (2.5, -1.5, 2).
        ch->set_local_position({0, 0, 2});
        room = bedroom;
        engine::Object* arrive = scene.create_object("Arrive", r);
        arrive->set_position({2.5f, -1.5f, 9});
        return r;
    }

    engine::Object* camera = nullptr;
    engine::Object* bedroomCharacter = nullptr;
};

TEST_F(RoomSwap, TheNextRoomsHooksRunInsideTheSwapBeforeTheCharacterAndTheOldRoomChange) {
    engine::Object* hall = second_room("Hall", "Space", {0.8f, 0.6f, 0.4f, 1});
    engine::Object* ambient = scene.create_object("Rain", room);
    ambient->set_tag("SoundFon");
    // RoomTransition takes no arguments: target room, arrival point and facing code come from
    // these static fields. Code 3 means down and left, hence the checks below for isUp and isRight
    // false, flip_x true and the frame sleep_down_0.
    Kamera::NextRoom = hall;
    Kamera::NewChPosObj = hall->find_child("Arrive");
    Kamera::CustomPlayerRichtung = 3;
    engine::log::clear_capture();

    Kamera::RoomTransition();

    EXPECT_EQ(SwapProbe::enables, 1);
    EXPECT_TRUE(SwapProbe::oldRoomStillActive) << "the next room comes in before the old one goes";
    EXPECT_EQ(SwapProbe::characterAtEnable, bedroomCharacter->ref()) << "its hooks ran before the character swap";
    engine::Object* arrived = hall->find_child("Character");
    ASSERT_NE(arrived, nullptr);
    EXPECT_EQ(Character::activeCharacter.object(), arrived->ref());
    EXPECT_FALSE(room->active_in_hierarchy());
    EXPECT_EQ(Space::ActiveSpace.get(), hall->get_component<Space>());
    EXPECT_EQ(ambient->parent(), hall) << "ambient sounds survive the old room";
    EXPECT_EQ(arrived->position(), (engine::Vec3{2.5f, -1.5f, 2})) << "x and y of the arrival point, her own z";
    EXPECT_FALSE(Character::isUp);
    EXPECT_FALSE(Character::isRight);
    EXPECT_TRUE(Character::rend->flip_x);
    EXPECT_EQ(Character::rend->sprite, sprite("sleep_down_0"));
    EXPECT_EQ(camera->get_component<engine::Camera>()->background, (engine::Color{0.8f, 0.6f, 0.4f, 1}));
}

// Both rooms are thought spaces. Memory brings a colour that would repaint the camera in an
// ordinary room, yet the grey stays. The missing log line says more than the colour:
// SetBakgroundColor writes it before it decides, so the swap did not call it at all.
TEST_F(RoomSwap, LeavingAThoughtSpaceDeactivatesItAndAThoughtSpaceKeepsTheColour) {
    room->set_tag("CogiSpace");
    engine::Object* memory = second_room("Memory", "CogiSpace", {0.8f, 0.6f, 0.4f, 1});
    Kamera::NextRoom = memory;
    Kamera::RoomTransition();
    EXPECT_FALSE(room->active_in_hierarchy());
    EXPECT_TRUE(memory->active_in_hierarchy());
    EXPECT_EQ(camera->get_component<engine::Camera>()->background, (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    EXPECT_FALSE(engine::log::find("Попытка ChangeFonColor"));
}

TEST_F(RoomSwap, FacingCodesTurnTheArrivingCharacter) {
    struct Case {
        int code;
        bool upBefore, rightBefore;
        const char* frame;  // nullptr: the frame stays
        bool flip, up, right;
    };
    // Code 0 redraws her from the directions already held, 1 to 4 set both directions, and 7
    // changes nothing. Rows 1 to 4 start from the opposite of what they expect, so a code that did
    // nothing would fail: code 1 starts at down and left and must end at up and right, with
    // sleep_up_0 and no flip.
    const Case cases[] = {
        {0, true, false, "sleep_up_0", true, true, false},    {0, false, true, "sleep_down_0", false, false, true},
        {1, false, false, "sleep_up_0", false, true, true},   {2, true, false, "sleep_down_0", false, false, true},
        {3, true, true, "sleep_down_0", true, false, false},  {4, false, true, "sleep_up_0", true, true, false},
        {7, false, true, nullptr, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        Character::isUp = c.upBefore;
        Character::isRight = c.rightBefore;
        engine::SpriteRenderer r;
        // This frame is not among those in the table, so a frame left alone is told apart from one
        // that was set.
        r.sprite = sprite("go_up_1");
        Kamera::ApplyFacing(c.code, &r);
        EXPECT_EQ(r.sprite, c.frame ? sprite(c.frame) : sprite("go_up_1"));
        EXPECT_EQ(r.flip_x, c.flip);
        EXPECT_EQ(Character::isUp, c.up);
        EXPECT_EQ(Character::isRight, c.right);
    }
}

TEST_F(RoomSwap, OnlyAColourOtherThanBlackChangesTheBackground) {
    struct Case {
        engine::Color colour;
        bool changes;
    };
    // Black counts as no colour with alpha 1 as well as 0. At alpha 0.5 it does change the
    // background, so neither the three channels nor the alpha decides alone.
    const Case cases[] = {
        {{0, 0, 0, 1}, false}, {{0, 0, 0, 0}, false}, {{0.2f, 0, 0, 1}, true}, {{0, 0, 0, 0.5f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour.a);
        auto* cam = camera->get_component<engine::Camera>();
        cam->background = {0.1f, 0.1f, 0.1f, 1};
        engine::log::clear_capture();
        Kamera::SetBakgroundColor(c.colour);
        const auto& lines = engine::log::captured();
        // The attempt is logged whatever the colour, then the outcome. The count is asserted first
        // because the lines are indexed next.
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].text, "Попытка ChangeFonColor");
        EXPECT_EQ(lines[1].text, c.changes ? "ChangeFonColor" : "FonColor is not change");
        EXPECT_EQ(cam->background, c.changes ? c.colour : (engine::Color{0.1f, 0.1f, 0.1f, 1}));
    }
}

TEST_F(RoomSwap, FootstepsAreCreatedAtTheCameraOnlyForTheirTwoIndices) {
    engine::Object* step1 = scene.create_template_object("Step1");
    engine::Object* step2 = scene.create_template_object("Step2");
    Kamera::SoundStep_1 = step1;
    Kamera::SoundStep_2 = step2;
    auto* k = camera->get_component<Kamera>();
    k->a_CreateStep(0);
    k->a_CreateStep(1);
    k->a_CreateStep(2);
    ASSERT_NE(scene.find("Step1(Clone)"), nullptr);
    EXPECT_EQ(scene.find("Step1(Clone)")->position(), camera->position());
    EXPECT_EQ(scene.find("Step1(Clone)")->parent(), nullptr);
    EXPECT_NE(scene.find("Step2(Clone)"), nullptr);
    // The clones have no parent, so a new one would add a root; an unchanged count shows that -1
    // made nothing.
    std::size_t roots = scene.roots().size();
    k->a_CreateStep(-1);
    EXPECT_EQ(scene.roots().size(), roots);
}

TEST_F(RoomSwap, TheTransitionHoldsThePlayerUntilItsEnd) {
    auto* k = camera->get_component<Kamera>();
    k->a_StartRoomTransition();
    EXPECT_TRUE(Kamera::isTransition);
    EXPECT_FALSE(Character::isActive);
    k->a_EndRoomTransition();
    EXPECT_FALSE(Kamera::isTransition);
    EXPECT_TRUE(Character::isActive);

    // A talker of the room entered that began to speak by itself keeps the player until it is done.
    k->a_StartRoomTransition();
    // The end step clears isTransition in either case, but with an object tagged SayPanel in the
    // scene it leaves Character::isActive false.
    engine::Object* panel = scene.create_object("Panel");
    panel->set_tag("SayPanel");
    k->a_EndRoomTransition();
    EXPECT_FALSE(Kamera::isTransition);
    EXPECT_FALSE(Character::isActive);
}

// The music across the swap, on the null sound device.
class RoomSwapMusic : public RoomSwap {
protected:
    void SetUp() override {
        RoomSwap::SetUp();
        // The device goes in before the clips, which are loaded through it. The engine is handed
        // the address of a member, so the device lives no longer than the fixture.
        engine::set_audio_device(&audio);
        theme = clip("music_bedroom");
        other = clip("say_letter");
    }
    // Loads the file into the device, keeps the device's handle in the clip and registers the clip
    // with the assets. SetUp calls it once for each sound, so two sources given theme share the
    // same SoundClip.
    const engine::SoundClip* clip(const std::string& name) {
        engine::SoundClip c;
        c.name = name;
        c.path = std::string(MINDROOMS_CONTENT_DIR) + "/sounds/" + name + ".wav";
        c.device_clip = static_cast<int>(audio.load_clip(c.path).clip.value);
        return &engine::assets().add_sound(c);
    }
    FonMusic* music(engine::Object* parent, const char* name, const char* tag, const engine::SoundClip* c) {
        // Source and FonMusic are set up before the object is switched on, since play_on_enable
        // acts at that moment. Under an inactive room this waits until the swap switches the room
        // on.
        engine::Object* o = scene.create_object(name, parent, false);
        o->set_tag(tag);
        auto* s = o->add_component<engine::SoundSource>();
        s->clip = c;
        s->loop = true;
        s->play_on_enable = true;
        o->add_component<FonMusic>();
        o->set_active(true);
        return o->get_component<FonMusic>();
    }
    engine::NullAudioDevice audio;
    const engine::SoundClip* theme = nullptr;
    const engine::SoundClip* other = nullptr;
};

TEST_F(RoomSwapMusic, AStayingCopyOfThePlayingClipStopsAndTheActiveMusicPlaysOn) {
    FonMusic* playing = music(room, "Theme", "CogiFonMusik", theme);
    // Game and null device are stepped separately, and played time builds up over 20 frames. A
    // restart during the swap would leave about one frame of it, far below the value noted next,
    // and the last check would fail.
    for (int i = 0; i < 20; ++i) {
        frame();
        audio.update(character_test::kFrame);
    }
    const float before = playing->object().get_component<engine::SoundSource>()->played_time();
    engine::Object* memory = second_room("Memory", "CogiSpace", {0, 0, 0, 1});
    FonMusic* copy = music(memory, "ThemeCopy", "CogiFonMusik", theme);
    Kamera::NextRoom = memory;
    engine::log::clear_capture();

    Kamera::RoomTransition();
    frame();
    audio.update(character_test::kFrame);

    EXPECT_TRUE(engine::log::find("NextRoom = Memory"));
    EXPECT_TRUE(engine::log::find("NextFonMusik = ThemeCopy"));
    EXPECT_EQ(FonMusic::Active(), playing);
    EXPECT_EQ(copy->object().parent(), memory);
    EXPECT_FALSE(copy->object().get_component<engine::SoundSource>()->is_playing());
    EXPECT_GT(playing->object().get_component<engine::SoundSource>()->played_time(), before) << "no restart";
}

TEST_F(RoomSwapMusic, ARoomMusicTakesOverAndThePreviousOneFadesOut) {
    FonMusic* old = music(room, "Theme", "FonMusik", theme);
    engine::Object* hall = second_room("Hall", "Space", {0.8f, 0.6f, 0.4f, 1});
    FonMusic* hallMusic = music(hall, "HallTheme", "FonMusik", other);
    Kamera::NextRoom = hall;
    engine::log::clear_capture();

    Kamera::RoomTransition();

    EXPECT_TRUE(engine::log::find("NextFonMusik = null")) << "the hall's music has left its room";
    EXPECT_EQ(FonMusic::Active(), hallMusic);
    // The status is set by the time the swap returns; the volume is checked after a frame, so that
    // the fade can take its first step.
    EXPECT_EQ(old->Status, u'X');
    frame();
    EXPECT_LT(old->object().get_component<engine::SoundSource>()->volume, 1.0f);
    EXPECT_TRUE(hallMusic->object().get_component<engine::SoundSource>()->is_playing());
}

}  // namespace
