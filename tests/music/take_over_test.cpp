// Which music plays when a room's music is enabled, where the others go, and finding a room's music.
#include "engine/animation/animation_library.h"
#include "engine/animation/animator.h"
#include "music/LoopSoundEffect.h"
#include "music/MusicEnd.h"
#include "music/music_scene.h"

namespace {

using music_test::MusicScene;

class TakeOver : public MusicScene {};

// The take-over runs as soon as music() activates the object, since Hall is active: the music
// moves to the root, and StartFonMusicParent remembers the room it came from. SmallVolume is half
// the volume of 1.
TEST_F(TakeOver, TheFirstRoomMusicLeavesItsRoomAndOutlivesIt) {
    engine::Object* hall = room("Hall");
    FonMusic* m = music(hall, "HallMusic", {});
    EXPECT_EQ(FonMusic::Active(), m);
    EXPECT_EQ(m->object().parent(), nullptr);
    EXPECT_EQ(FonMusic::StartFonMusicParent.get(), hall);
    EXPECT_EQ(m->SmallVolume, 0.5f);
    hall->set_active(false);
    frame();
    EXPECT_TRUE(playing(m));
}

TEST_F(TakeOver, ANewRoomMusicStartsAtOnceWhileTheOldOneFadesBackIntoItsRoom) {
    engine::Object* hall = room("Hall");
    FonMusic* old = music(hall, "HallMusic", {});
    engine::Object* bedroom = room("Bedroom", false);
    // Bedroom is still inactive, so the set_active(true) inside music() takes effect only with the
    // room, and the take-over waits until then.
    FonMusic* now = music(bedroom, "BedroomMusic", {.clip = other, .volume = 0.8f});
    bedroom->set_active(true);
    hall->set_active(false);
    EXPECT_EQ(FonMusic::Active(), now);
    EXPECT_EQ(FonMusic::StartFonMusicParent.get(), bedroom);
    EXPECT_EQ(FonMusic::StartDestroyedFonMusicParent.get(), hall);
    EXPECT_EQ(old->Status, u'X');
    frame();
    EXPECT_NEAR(volume(now), 0.8f, 1e-4f);
    EXPECT_NEAR(volume(old), 0.96875f, 1e-4f);
    // With the frame above this makes 42. The fade takes 32 steps of 1/32, and the return home
    // comes on frame 33.
    frames(41);
    EXPECT_EQ(old->object().parent(), hall);
    EXPECT_FALSE(playing(old)) << "silent with its inactive room";
    EXPECT_TRUE(playing(now));
}

// Each row sets a playing music against a new thought-space music and reads the outcome right
// after the new room is activated. In these rows only a copy with the same clip and MaxPitch gives
// way; otherwise the new music becomes the active one.
TEST_F(TakeOver, ThoughtSpaceMusicAgainstWhatPlays) {
    struct Case {
        const char* name;
        const char* activeTag;
        bool otherClip;
        float maxPitch;  // of the new music; the active one has 1
        bool activeUnlimit;
        // Expected:
        bool newIsActive;
        char16_t newStatus;
        char16_t oldStatus;
        // Read before another frame runs, so a music that has just got X is still at the root with
        // its whole fade ahead.
        const char* oldPlace;  // "root", "room"
    };
    const Case cases[] = {
        {"same clip and MaxPitch: the copy stops", "CogiFonMusik", false, 1, false, false, u'P', u'N', "root"},
        {"same clip, other MaxPitch: the old one goes home", "CogiFonMusik", false, 0.8f, false, true, u'A', u'N',
         "room"},
        {"other clip over room music: the room music fades home", "FonMusik", true, 1, false, true, u'A', u'X',
         "root"},
        {"other clip over unlimited thought music: both play", "CogiFonMusik", true, 1, true, true, u'A', u'N',
         "root"},
        {"other clip over thought music: the old one fades", "CogiFonMusik", true, 1, false, true, u'A', u'X',
         "root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::context().reset();
        engine::set_audio_device(&audio);
        theme = clip("music_bedroom");
        other = clip("say_letter");
        engine::Object* first = room("First");
        FonMusic* old = music(first, "Old", {.tag = c.activeTag, .unlimit = c.activeUnlimit});
        // Puts the old music in the state of a finished rise. Thought-space music starts with A
        // and pitch 0, and that A would hide whether the new take-over left the status alone.
        old->Status = u'N';
        sound(old).set_pitch(1);
        // Gives the old source about 0.19 s of play, so that a restart would show: one frame after
        // it the source would stand at 0.0625 s, less than the time noted here.
        frames(3);
        const float oldPlayedBefore = sound(old).played_time();
        engine::Object* memory = room("Memory", false);
        memory->set_tag("CogiSpace");
        FonMusic* fresh = music(memory, "New",
                                {.tag = "CogiFonMusik", .clip = c.otherClip ? other : theme, .max_pitch = c.maxPitch});
        // "A" of a fresh take-over comes with pitch 0; case (d) changes no status, so its own stays.
        memory->set_active(true);
        EXPECT_EQ(FonMusic::Active() == fresh, c.newIsActive);
        if (c.newStatus == u'P') {
            EXPECT_EQ(fresh->Status, u'P');
            EXPECT_EQ(fresh->object().parent(), memory) << "it stays in its room";
            frame();
            EXPECT_FALSE(playing(fresh));
            EXPECT_TRUE(playing(old));
            EXPECT_GT(sound(old).played_time(), oldPlayedBefore) << "not restarted";
            continue;
        }
        EXPECT_EQ(fresh->object().parent(), nullptr);
        if (std::string(c.activeTag) == "FonMusik") {
            EXPECT_EQ(fresh->Status, u'A');
            EXPECT_EQ(pitch(fresh), 0.0f) << "it rises from silence while the room music fades";
        }
        // The old object may be at the root or back under First, so both paths are tried before
        // old is read.
        ASSERT_NE(scene.find_path("Old") ? scene.find_path("Old") : scene.find_path("First/Old"), nullptr);
        EXPECT_EQ(old->Status, c.oldStatus);
        EXPECT_EQ(old->object().parent(), std::string(c.oldPlace) == "room" ? first : nullptr);
    }
}

TEST_F(TakeOver, AThoughtMusicEnabledAgainRisesFromSilence) {
    engine::Object* memory = room("Memory");
    FonMusic* m = music(memory, "MemoryMusic", {.tag = "CogiFonMusik"});
    // The rise from 0 to 1 takes 11 frames, so it is over by now.
    frames(20);
    ASSERT_EQ(pitch(m), 1.0f);
    // Only the component is switched; the object stays active. Enabling runs the take-over again
    // with m itself as the active music, and it has to get A instead of being faded out by its own
    // take-over.
    m->set_enabled(false);
    m->set_enabled(true);
    EXPECT_EQ(FonMusic::Active(), m);
    EXPECT_EQ(m->Status, u'A');
    EXPECT_EQ(pitch(m), 0.0f);
    EXPECT_TRUE(playing(m)) << "pitch 0 is silent, not stopped";
}

TEST_F(TakeOver, MusikInRoomFindsOnlyAnActiveDirectChildThatIsNotTheActiveMusic) {
    engine::Object* hall = room("Hall");
    FonMusic* playing = music(hall, "Playing", {});
    EXPECT_EQ(FonMusic::MusikInRoom(hall), nullptr) << "the active music has left its room";

    engine::Object* deep = room("Deep");
    engine::Object* shelf = scene.create_object("Shelf", deep);
    FonMusic* tucked = music(shelf, "Tucked", {.tag = "CogiFonMusik", .max_pitch = 1});
    EXPECT_EQ(FonMusic::MusikInRoom(deep), nullptr) << "one level too deep";
    (void)tucked;

    engine::Object* memory = room("Memory");
    FonMusic* thought = music(memory, "Thought", {.tag = "CogiFonMusik"});
    thought->object().set_parent(memory);  // back where a fade would leave it
    FonMusic* roomMusic = music(memory, "RoomMusic", {});
    roomMusic->object().set_parent(memory);
    // MusikInRoom passes over the active music, so neither of the two in Memory may hold that
    // place, or it would not be found.
    FonMusic::activeFonMusic = playing;  // both went back into Memory; the hall's music plays on
    EXPECT_EQ(FonMusic::MusikInRoom(memory), roomMusic) << "room music before thought-space music";
    // A room asked about before it is activated gives null in the same way, whatever music it
    // holds.
    memory->set_active(false);
    EXPECT_EQ(FonMusic::MusikInRoom(memory), nullptr) << "an inactive room has no music by this test";
    EXPECT_EQ(FonMusic::MusikInRoom(nullptr), nullptr);
}

TEST_F(TakeOver, ALoopSoundGoesOnlyOnceItsSoundHasStopped) {
    // Created inactive so that the clip and play_on_enable are set before the source is enabled.
    engine::Object* o = scene.create_object("Rain", nullptr, false);
    auto* s = o->add_component<engine::SoundSource>();
    s->clip = theme;
    s->play_on_enable = true;
    auto* loop = o->add_component<LoopSoundEffect>();
    o->set_active(true);
    frame();
    EXPECT_EQ(o->name(), "LoopSound");
    // A call made while the sound plays destroys nothing. The frame after it gives a destroy the
    // time to show, and the call is made again after stop().
    loop->a_Destroy();
    frame();
    ASSERT_NE(scene.find("LoopSound"), nullptr) << "still playing";
    s->stop();
    loop->a_Destroy();
    frame();
    EXPECT_EQ(scene.find("LoopSound"), nullptr);
}

TEST_F(TakeOver, MusicEndTriggersDestroyOnTheObjectNamedFonMusic) {
    auto& lib = engine::animation_library();
    lib.add_clip("idle", {{"length", 1.0}}, "idle");
    // Gone can be reached only through the Destroy trigger, so finding the animator there shows
    // that EventActivate set it. Both states share one clip because only the state's name is read.
    lib.add_controller("music", engine::Json::parse(R"({
          "parameters": [{"name": "Destroy", "type": "trigger"}],
          "states": [{"name": "Play", "clip": "idle"}, {"name": "Gone", "clip": "idle"}],
          "transitions": [{"from": "Play", "to": "Gone", "conditions": [["Destroy"]]}]})"),
                       "music");
    lib.link();
    MusicEnd::EventActivate();  // no such object: a log line, nothing else
    EXPECT_TRUE(engine::log::find("MusicEnd"));
    engine::Object* o = scene.create_object("FonMusic", nullptr, false);
    auto* anim = o->add_component<engine::Animator>();
    anim->controller = "music";
    o->set_active(true);
    frame();
    MusicEnd::EventActivate();
    // Gives the animator a step in which to take the transition before its state is read.
    frame();
    EXPECT_EQ(anim->current_state(), "Gone");
}

}  // namespace
