// The status letters: what each does to the volume and pitch frame by frame, and the letter it leaves.
#include <vector>

#include "music/music_scene.h"

namespace {

using music_test::MusicScene;

struct Point {
    // Cumulative, so a case's points stand in ascending order: the loop runs only the difference
    // from the point before, and frames() with a negative count runs none.
    int frame;  // frames run so far
    float volume;
    float pitch;
    char16_t status;
    bool playing;
};

struct LetterCase {
    const char* name;
    char16_t letter;
    float volume;  // at the start, also DefaultVolume's source unless ducked below
    float pitch;
    // An unlimited music has SmallVolume equal to DefaultVolume, so F has nothing to duck and the
    // R it leaves ends on the next frame.
    bool unlimit;
    bool stopped;  // the source is stopped when the letter is set
    std::vector<Point> points;
};

class StatusLetters : public MusicScene {};

// A ramp that ends in another letter needs one frame more than its steps: the frame that reaches
// the end value keeps the letter, and the next one changes it. F ducks to 0.5 on frame 1 and
// becomes R, 16 steps of 1/32 reach 1 on frame 17, and N comes on frame 18.
TEST_F(StatusLetters, EachLetterRampsVolumeOrPitchAndEndsWithItsStatus) {
    // Frame time 1/16 s, Speed 0.5 (1/32 of volume a frame), pitch 1.5 a second (3/32 a frame),
    // DefaultVolume 1, MaxPitch 1, so SmallVolume is 0.5 (1 when unlimited).
    const std::vector<LetterCase> cases = {
        {"A rises from 0 to MaxPitch without passing it", u'A', 1, 0, false, false,
         {{1, 1, 0.09375f, u'A', true}, {2, 1, 0.1875f, u'A', true}, {10, 1, 0.9375f, u'A', true},
          {11, 1, 1, u'A', true}, {12, 1, 1, u'N', true}, {20, 1, 1, u'N', true}}},
        {"D falls to 0 and the music goes on playing, silent", u'D', 1, 1, false, false,
         {{1, 1, 0.90625f, u'D', true}, {10, 1, 0.0625f, u'D', true}, {11, 1, 0, u'D', true},
          {30, 1, 0, u'D', true}}},
        {"F ducks at once, then comes back at Speed in about a second", u'F', 1, 1, false, false,
         {{1, 0.5f, 1, u'R', true}, {2, 0.53125f, 1, u'R', true}, {17, 1, 1, u'R', true},
          {18, 1, 1, u'N', true}}},
        {"F with UnlimitVolume keeps the volume", u'F', 1, 1, true, false,
         {{1, 1, 1, u'R', true}, {2, 1, 1, u'N', true}}},
        {"L ducks and stays ducked", u'L', 1, 1, false, false,
         {{1, 0.5f, 1, u'N', true}, {10, 0.5f, 1, u'N', true}}},
        {"N does nothing", u'N', 0.7f, 0.4f, false, false, {{1, 0.7f, 0.4f, u'N', true}}},
        {"P stops the source", u'P', 1, 1, false, false, {{1, 1, 1, u'N', false}, {5, 1, 1, u'N', false}}},
        {"R at DefaultVolume ends at once", u'R', 1, 1, false, false, {{1, 1, 1, u'N', true}}},
        {"X starts a stopped source, fades it out and sends it home", u'X', 1, 1, false, true,
         {{1, 0.96875f, 1, u'X', true}, {31, 0.03125f, 1, u'X', true}, {32, 0, 1, u'X', true},
          {33, 0, 1, u'N', false}}},
        {"X with UnlimitVolume does nothing and stays", u'X', 1, 1, true, false,
         {{1, 1, 1, u'X', true}, {30, 1, 1, u'X', true}}},
        {"a letter outside the table does nothing", u'Q', 1, 0.5f, false, false, {{3, 1, 0.5f, u'Q', true}}},
    };
    for (const LetterCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::context().reset();
        engine::set_audio_device(&audio);
        theme = clip("music_bedroom");
        // The fade of "X" ends by going back into its own room, left by then, where it falls silent.
        engine::Object* home = room("Room");
        FonMusic* m = music(home, "Music", {.volume = c.volume, .pitch = c.pitch, .unlimit = c.unlimit});
        // The take-over has already moved the music to the root, so switching the room off does
        // not silence it. Only X puts it back under the inactive parent, which is why that row's
        // last point expects no playing.
        home->set_active(false);
        ASSERT_EQ(FonMusic::Active(), m);
        // music() starts the source through play_on_enable, so it can only be stopped afterwards.
        if (c.stopped) sound(m).stop();
        m->Status = c.letter;
        int ran = 0;
        for (const Point& p : c.points) {
            frames(p.frame - ran);
            ran = p.frame;
            SCOPED_TRACE(testing::Message() << "after frame " << p.frame);
            EXPECT_NEAR(volume(m), p.volume, 1e-4f);
            EXPECT_NEAR(pitch(m), p.pitch, 1e-4f);
            EXPECT_EQ(m->Status, p.status);
            EXPECT_EQ(playing(m), p.playing);
        }
        // The unlimited X does not fade, so its music does not go home.
        if (c.letter == u'X' && !c.unlimit) {
            EXPECT_EQ(m->object().parent(), home);
        }
    }
}

// A new letter steps on from the current pitch. Four steps of 3/32 give 0.375, two down leave
// 0.1875 and one up gives 0.28125. From there 1.2 is ten frames away, the last step cut short, so
// 20 frames also cover the change to N.
TEST_F(StatusLetters, ALetterSetDuringARampTakesOverFromTheCurrentValue) {
    FonMusic* m = music(room("Room"), "Music", {.tag = "CogiFonMusik", .max_pitch = 1.2f});
    frames(4);  // "A" from 0: 0.375
    m->Status = u'D';
    frames(2);
    EXPECT_NEAR(pitch(m), 0.1875f, 1e-4f);
    m->Status = u'A';
    frames(1);
    EXPECT_NEAR(pitch(m), 0.28125f, 1e-4f) << "rises from where it had fallen to";
    frames(20);
    EXPECT_NEAR(pitch(m), 1.2f, 1e-4f);
    EXPECT_EQ(m->Status, u'N');
}

TEST_F(StatusLetters, RampsRunOnScaledTime) {
    FonMusic* m = music(room("Room"), "Music", {});
    // R at DefaultVolume would end at once, so L first lowers the volume to 0.5 and leaves a ramp
    // to hold.
    m->Status = u'L';
    frame();
    m->Status = u'R';
    // At scale 1 these ten frames would add 10/32 and bring the volume to 0.8125.
    engine::time::set_scale(0);
    frames(10);
    EXPECT_NEAR(volume(m), 0.5f, 1e-4f) << "a paused game holds the ramp";
    engine::time::set_scale(1);
    frame();
    EXPECT_NEAR(volume(m), 0.53125f, 1e-4f);
}

TEST_F(StatusLetters, WithoutAnActiveMusicTheClassLevelOperationsDoNothing) {
    FonMusic::SetStatus(u'L');
    FonMusic::End();
    FonMusic::Play();
    EXPECT_EQ(FonMusic::Active(), nullptr);
    FonMusic* m = music(room("Room"), "Music", {});
    // m dangles once its object is destroyed, so from here on the test looks only at Active() and
    // the scene.
    FonMusic::End();
    frame();
    EXPECT_EQ(FonMusic::Active(), nullptr);
    EXPECT_EQ(scene.find("Music"), nullptr) << "End destroys the music's object";
    (void)m;
}

TEST_F(StatusLetters, SetStatusAndPlaySteerTheActiveMusic) {
    FonMusic* m = music(room("Room"), "Music", {});
    FonMusic::SetStatus(u'P');
    frame();
    EXPECT_FALSE(playing(m));
    FonMusic::Play();
    frame();
    EXPECT_TRUE(playing(m));
    // frame() advances the audio once after Play, so a source started afresh has played 0.0625 s.
    EXPECT_NEAR(sound(m).played_time(), music_test::kFrame, 1e-3f) << "from the beginning";
}

}  // namespace
