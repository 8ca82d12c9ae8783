// Passing through rooms in every order and at every speed: at the end the room's own music is the one
// heard (or, in a room without music, what played before it), every other music is silent, and none
// was lost on the way.
#include <map>
#include <vector>

#include "music/MusicHome.h"
#include "music/music_scene.h"

namespace {

using music_test::MusicScene;

// Frames between two passages: a quick one is over before a fade (a second here) has ended.
constexpr int kQuick = 4;
constexpr int kSlow = 40;
// The circle of a portal passage, during which the old space stays active.
constexpr int kCircle = 12;

class RoomSequence : public MusicScene {
protected:
    void build() {
        struct RoomSetup {
            const char* name;
            const char* tag;
            const char* music;  // none for a room without music
            const char* clip;
        };
        const RoomSetup setups[] = {
            {"Hall", "Space", "HallMusic", "music_hall"},
            {"Bedroom", "Space", "BedroomMusic", "music_bedroom"},
            {"Study", "Space", nullptr, nullptr},
            {"Landing", "Space", "LandingMusic", "music_hall"},  // the hall's tune
            {"Memory", "CogiSpace", "MemoryMusic", "music_memory"},
            {"Dream", "CogiSpace", "DreamMusic", "music_dream"},
        };
        std::map<std::string, const engine::SoundClip*> clips;  // one clip per file, shared as content shares it
        for (const RoomSetup& r : setups) {
            engine::Object* o = room(r.name, false);
            o->set_tag(r.tag);
            rooms[r.name] = o;
            if (!r.music) continue;
            const bool thought = std::string(r.tag) == "CogiSpace";
            if (!clips.contains(r.clip)) clips[r.clip] = clip(r.clip);
            musics[r.music] = music(o, r.music,
                                    {.tag = thought ? "CogiFonMusik" : "FonMusik", .clip = clips[r.clip], .volume = 0.5f});
            homes[r.music] = o;
            refs[r.music] = musics[r.music]->object().ref();
        }
        rooms["Hall"]->set_active(true);
        current = rooms["Hall"];
    }

    // What the room change does for the music: the next room is activated, a copy of the playing
    // clip left in it stops, the old room goes.
    void door(const std::string& to) {
        engine::Object* next = rooms.at(to);
        next->set_active(true);
        if (FonMusic* active = FonMusic::Active()) {
            FonMusic* found = FonMusic::MusikInRoom(next);
            if (found && found->Clip() == active->Clip()) found->Status = u'P';
        }
        current->set_active(false);
        current = next;
    }

    // A portal passage: the pitch letters before the new space comes in, the old one goes when the
    // circle has grown.
    void portal(const std::string& to) {
        engine::Object* next = rooms.at(to);
        FonMusic* active = FonMusic::Active();
        const bool thoughtMusic = active && active->object().tag() == "CogiFonMusik";
        if (next->tag() == "CogiSpace") {
            if (!FonMusic::MusikInRoom(next) && thoughtMusic) active->Status = u'A';
        } else if (thoughtMusic) {
            active->Status = u'D';
        }
        next->set_active(true);
        frames(kCircle);
        current->set_active(false);
        current = next;
    }

    void pass(const std::string& to) {
        if (rooms.at(to)->tag() == "CogiSpace" || current->tag() == "CogiSpace") {
            portal(to);
        } else {
            door(to);
        }
    }

    static bool heard(FonMusic* m) { return playing(m) && volume(m) > 0.01f && pitch(m) > 0.01f; }

    std::map<std::string, engine::Object*> rooms;
    std::map<std::string, FonMusic*> musics;
    std::map<std::string, engine::Object*> homes;
    std::map<std::string, engine::ObjectRef> refs;
    engine::Object* current = nullptr;
};

TEST_F(RoomSequence, TheLastRoomsMusicIsTheOneHeard) {
    struct Case {
        const char* name;
        std::vector<std::string> rooms;  // passed in order, from the hall
        int gap;                         // frames in each room before the next passage
        const char* heard;               // none: silence
    };
    const Case cases[] = {
        {"into the bedroom", {"Bedroom"}, kSlow, "BedroomMusic"},
        {"bedroom and back, slowly", {"Bedroom", "Hall"}, kSlow, "HallMusic"},
        {"bedroom and back before the hall's fade ends", {"Bedroom", "Hall"}, kQuick, "HallMusic"},
        {"to and fro quickly, ending in the bedroom", {"Bedroom", "Hall", "Bedroom"}, kQuick, "BedroomMusic"},
        {"to and fro quickly, ending in the hall", {"Bedroom", "Hall", "Bedroom", "Hall"}, kQuick, "HallMusic"},
        {"through a room without music", {"Study"}, kSlow, "HallMusic"},
        {"through a room without music and on", {"Study", "Bedroom"}, kQuick, "BedroomMusic"},
        {"into a thought space", {"Memory"}, kSlow, "MemoryMusic"},
        {"a thought space and back, slowly", {"Memory", "Hall"}, kSlow, "HallMusic"},
        {"a thought space and back, quickly", {"Memory", "Hall"}, kQuick, "HallMusic"},
        {"a thought space, back, and in again", {"Memory", "Hall", "Memory"}, kQuick, "MemoryMusic"},
        {"from a thought space into another room", {"Memory", "Bedroom"}, kSlow, "BedroomMusic"},
        {"from a thought space into a room without music", {"Memory", "Study"}, kSlow, nullptr},
        {"one thought space into another", {"Memory", "Dream"}, kQuick, "DreamMusic"},
        {"the bedroom, a thought space, the hall", {"Bedroom", "Hall", "Memory", "Hall"}, kQuick, "HallMusic"},
        {"back quickly from a room with the hall's tune: it plays on", {"Landing", "Hall"}, kQuick, "LandingMusic"},
        {"back slowly from a room with the hall's tune", {"Landing", "Hall"}, kSlow, "HallMusic"},
    };
    for (const Case& c : cases) {
        std::string trace = c.name;
        SCOPED_TRACE(trace);
        engine::context().reset();
        engine::set_audio_device(&audio);
        rooms.clear();
        musics.clear();
        homes.clear();
        refs.clear();
        build();
        frames(kSlow);
        for (const std::string& to : c.rooms) {
            pass(to);
            frames(c.gap);
        }
        frames(48);  // every fade and ramp has ended
        for (auto& [name, m] : musics) {
            ASSERT_TRUE(refs.at(name)) << name << " was lost";
            const bool expected = c.heard && name == c.heard;
            EXPECT_EQ(heard(m), expected) << name << ": volume " << volume(m) << ", pitch " << pitch(m);
            if (expected) {
                EXPECT_EQ(FonMusic::Active(), m);
                EXPECT_NEAR(volume(m), 0.5f, 1e-4f) << name << " at its own volume";
                EXPECT_EQ(pitch(m), 1.0f);
            } else if (FonMusic::Active() != m) {
                EXPECT_FALSE(playing(m)) << name;
                // A copy of the tune heard stops where it is; every other goes home.
                if (!c.heard || musics.at(c.heard)->Clip() != m->Clip()) {
                    EXPECT_EQ(m->object().parent(), homes.at(name)) << name << " back in its room";
                }
            }
        }
    }
}

TEST_F(RoomSequence, AMusicBackInItsRoomPlaysFromItsOwnEnable) {
    build();
    door("Bedroom");
    frames(kSlow);
    FonMusic* hall = musics["HallMusic"];
    ASSERT_EQ(hall->object().parent(), rooms["Hall"]);
    ASSERT_FALSE(playing(hall));
    door("Hall");
    EXPECT_EQ(FonMusic::Active(), hall);
    EXPECT_EQ(musics["BedroomMusic"]->Status, u'X');
    EXPECT_EQ(hall->object().parent(), nullptr);
    ASSERT_NE(rooms["Hall"]->get_component<MusicHome>(), nullptr);
    EXPECT_EQ(rooms["Hall"]->get_component<MusicHome>()->Musics.size(), 1u) << "one entry however often it left";
}

TEST_F(RoomSequence, AFadeWhoseRoomIsGoneEndsTheMusic) {
    build();
    door("Bedroom");
    engine::destroy(rooms["Hall"]);
    frames(kSlow);
    EXPECT_EQ(scene.find("HallMusic"), nullptr);
    EXPECT_TRUE(heard(musics["BedroomMusic"]));
}

}  // namespace
