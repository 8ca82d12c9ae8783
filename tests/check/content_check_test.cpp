// The content check on the demo game, on a small sound folder, on a broken one that trips each rule, and
// on faults the loader itself stops at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <unistd.h>
#include <vector>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/core/context.h"
#include "engine/content/content_json.h"
#include "engine/reflect/registry.h"

namespace {

namespace fs = std::filesystem;

const fs::path here = MINDROOMS_CHECK_FIXTURES;

class ContentCheck : public testing::Test {
protected:
    void SetUp() override {
        // The classes must be registered before content names them; the context is reset on both
        // sides of a test so that nothing carries over.
        mindrooms::register_game_classes();
        engine::context().reset();
    }
    void TearDown() override { engine::context().reset(); }
};

// One line per finding, for failure messages; empty when there is nothing to tell.
std::string joined(const check::Findings& findings) {
    std::string out;
    for (const check::Finding& f : findings) out += f.text() + "\n";
    return out;
}

TEST_F(ContentCheck, TheDemoGameAndTheSoundFixtureHaveNoFindings) {
    // The sound fixture keeps two rooms apart that would be two islands as one floor, and an inactive
    // tile far off that the grid never counts.
    for (const fs::path& dir : {fs::path(MINDROOMS_CONTENT_DIR), here / "sound"}) {
        // An empty list is the pass, so a rule that grows too strict shows up here, on content
        // meant to be sound.
        check::Findings findings = check::check_content(dir);
        EXPECT_TRUE(findings.empty()) << dir << ":\n" << joined(findings);
    }
}

TEST_F(ContentCheck, TheBrokenFixtureShowsEachRulesFindingOnceInTheRoomFileThatHoldsIt) {
    // The fixture is laid out as the story is: a day naming its rooms, a file per room, the scene a
    // copy of the day, so that every fault loads twice (day template and scene) and is reported once.
    struct Expected {
        const char* room;  // the file rooms/Day_1/<room>.json
        const char* place;
        const char* message;  // a part of it
    };
    // Cells are the numbers in the tile's name plus one: Tile_5_0 is cell (6, 1). The floor rule
    // makes one finding per starting tile, so islands of 9 and 2 tiles are told from both sides,
    // the larger naming the 2 it cannot reach and the smaller the 9. Only some of those starts are
    // listed here; the last loop lets the rest through.
    const std::vector<Expected> expected = {
        // floors: two islands in the Hall, the smallest loop with a tail in the Loop, a map with no floor
        {"Hall", "room \"Day_1/Hall\"",
         "no way from tile \"Tile_0_0\" (1, 1) to 2 tiles: \"Tile_5_0\" (6, 1), \"Tile_6_0\""},
        {"Hall", "room \"Day_1/Hall\"",
         "no way from tile \"Tile_5_0\" (6, 1) to 9 tiles: \"Tile_0_0\" (1, 1)"},
        {"Loop", "room \"Day_1/Loop\"",
         "no way from tile \"Tile_1_1\" (2, 2) to 1 tile: \"Tile_0_0\" (1, 1)"},
        {"Loop", "room \"Day_1/Loop\"",
         "no way from tile \"Tile_2_2\" (3, 3) to 1 tile: \"Tile_0_0\" (1, 1)"},
        {"Empty", "room \"Day_1/Empty\"", "the room has a Map but no active tile tagged \"Platform\""},
        {"Hall", "room \"Day_1/Hall\"", "tiles \"Tile_0_0\" and \"Twin\" lie on the same cell (1, 1)"},
        {"Hall", "room \"Day_1/Hall\"", "tile \"Askew\" at (2.3, 0.1) lies between the floor's cells"},
        // frame lists
        {"Hall", "object \"Day_1/Hall/Character/ChComponents\"",
         "event \"a_SetNewMoveChSprite\" at 0.1 s: frame 2 is not in ChComponents.spritsGoUp (2 frames)"},
        {"Hall", "object \"Day_1/Hall/Character/ChComponents\"",
         "frame 2 is not in ChComponents.spritsGoDown"},
        // tags and children
        {"Hall", "object \"Day_1/Hall/Loose\"", "Platform needs the tag \"Platform\" on its object"},
        {"Cellar", "object \"Day_1/Cellar\"",
         "Space needs the tag \"Space\" or \"CogiSpace\" on its object, not \"Room\""},
        {"Hall", "object \"Day_1/Hall/Ghost\"",
         "Character needs \"ChComponents\" as its first child, not \"Body\""},
        {"Hall", "object \"Day_1/Hall/Ghost\"", "Character needs a child \"ChComponents/ChSprite\""},
        {"Hall", "object \"Day_1/Hall/Ghost\"", "Character needs a child \"ChComponents/ChSprite/SayPos\""},
        {"Hall", "object \"Day_1/Hall/Ghost\"", "Character needs an object tagged \"Player\" in its tree"},
        {"Hall", "object \"Day_1/Hall/Ghost\"",
         "Character needs an object tagged \"PlayerSprite\" in its tree"},
        {"Hall", "object \"Day_1/Hall/Mute\"", "FonMusic needs a SoundSource beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Cart\"", "Machine needs a Animator beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Cart\"", "Machine needs a Aktivator beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Cart\"", "Machine needs a Deaktivator beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Echo\"", "BlickCharacter needs a SpriteRenderer beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Tune\"", "Blocker_NewMe needs a SoundSource beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Tune\"", "Blocker_NewMe needs a FonMusic beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Swell\"", "TransitionMetka needs a SoundSource beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Swell\"", "TransitionMetka needs a Animator beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Sitter\"", "CharacterSit needs a CircleArea beside it on the object"},
        {"Hall", "object \"Day_1/Hall/Sitter\"", "CharacterSit needs a Animator beside it on the object"},
    };
    const fs::path dir = here / "broken";
    // Built with forward slashes, because the finding's file is compared as text.
    auto room_file = [&](const char* room) {
        return (dir / "rooms" / "Day_1" / (std::string(room) + ".json")).generic_string();
    };
    check::Findings findings = check::check_content(dir);
    // File and place must be equal, while the message only has to contain the expected part, which
    // leaves the wording around it free.
    auto matches = [&](const check::Finding& f, const Expected& e) {
        return f.file == room_file(e.room) && f.place == e.place &&
               f.message.find(e.message) != std::string::npos;
    };
    for (const Expected& e : expected) {
        int found = 0;
        for (const check::Finding& f : findings) found += matches(f, e) ? 1 : 0;
        // Exactly one: none means a rule stayed silent, two that the same fault was reported for
        // both the day template and the scene.
        EXPECT_EQ(found, 1) << e.place << ": " << e.message << "\nfindings:\n" << joined(findings);
    }
    for (const check::Finding& f : findings) {
        // Nothing beyond the faults put there: the rest of the fixture is sound.
        bool known = (f.file == room_file("Hall") && f.place == "room \"Day_1/Hall\"") ||
                     (f.file == room_file("Loop") && f.place == "room \"Day_1/Loop\"");
        for (const Expected& e : expected) known |= matches(f, e);
        EXPECT_TRUE(known) << "unexpected: " << f.text();
    }
}

TEST_F(ContentCheck, TheCommandPrintsEveryFindingAndExitsTwoWhenNotSound) {
    struct Case {
        const char* folder;
        int exit_code;
        const char* last_line;
    };
    for (const Case& c : {Case{"sound", 0, "content is sound"}, Case{"broken", 2, "findings"}}) {
        // A temporary file takes the printed text, since run_check writes to a FILE; it disappears
        // when closed.
        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(check::run_check(here / c.folder, out), c.exit_code) << c.folder;
        // Going back to the start is also required by C between writing to a stream and reading
        // from it.
        std::rewind(out);
        std::string text;
        // ch is an int so that EOF stays distinct from every byte value.
        for (int ch; (ch = std::fgetc(out)) != EOF;) text += static_cast<char>(ch);
        std::fclose(out);
        EXPECT_NE(text.find(c.last_line), std::string::npos) << text;
        if (c.exit_code != 0) {
            // A printed line is file, then place, then message, parted by colons; only the tail of
            // the path is compared.
            EXPECT_NE(text.find("Loop.json: room \"Day_1/Loop\": the path search finds no way"),
                      std::string::npos)
                << text;
        }
    }
}

// A copy of the sound fixture with one file changed.
class Mutated : public ContentCheck {
protected:
    void SetUp() override {
        ContentCheck::SetUp();
        // Test name and process id keep tests that run at the same time from sharing a folder.
        dir_ =
            fs::temp_directory_path() /
            ("mindrooms_check_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
             std::to_string(::getpid()));
        // Clears what a broken-off run with the same id may have left; a folder that is not there
        // is no error.
        fs::remove_all(dir_);
        fs::copy(here / "sound", dir_, fs::copy_options::recursive);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        ContentCheck::TearDown();
    }
    void edit(const std::string& file, const std::function<void(engine::Json&)>& change) {
        std::ifstream in(dir_ / file);
        // The file is fully parsed before the ofstream below empties it, and that stream is a
        // temporary, so the text is written out and closed by the end of the statement.
        engine::Json json = engine::Json::parse(in);
        change(json);
        std::ofstream(dir_ / file) << json.dump(1);
    }
    fs::path dir_;
};

TEST_F(Mutated, NamesThatDoNotExistAndEventsTheLoaderRefusesAreOneFindingNamingFileAndPlace) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(engine::Json&)> change;
        const char* named;    // the file the finding names: an event is checked where its animator sits
        const char* message;  // a part of it
    };
    // Both helpers return references by an explicit return type; a copy would take the change and
    // leave the file as it was. They go by position: the room is the first child of the first
    // object, its floor is child 1 and its character child 2, so reordering the fixture breaks
    // them.
    auto hall = [](engine::Json& scene) -> engine::Json& { return scene["objects"][0]["children"][0]; };
    auto character = [hall](engine::Json& scene) -> engine::Json& { return hall(scene)["children"][2]; };
    // Each change breaks one name or one time. The two sprite cases differ in where the name sits:
    // a plain field and an entry of a list.
    const std::vector<Case> cases = {
        {"a template", "scene.json",
         [hall](engine::Json& s) { hall(s)["children"][1]["children"][0]["template"] = "Tyle"; },
         "scene.json", "no template \"Tyle\""},
        {"a sprite", "scene.json",
         [character](engine::Json& s) {
             character(s)["children"][0]["children"][0]["components"][0]["fields"]["sprite"] = "shapes:gone";
         },
         "scene.json", "no sprite \"shapes:gone\""},
        {"a sprite in a frame list", "scene.json",
         [character](engine::Json& s) {
             character(s)["children"][0]["components"][0]["fields"]["spritsGoUp"][1] = "shapes:gone";
         },
         "scene.json", "shapes:gone"},
        {"an event nothing declares", "animation/walker_walk.clip.json",
         [](engine::Json& c) { c["events"][1]["call"] = "a_SetNewMoveChSprit"; }, "scene.json",
         "clip \"walker_walk\", event \"a_SetNewMoveChSprit\" at 0.1 s: no behaviour on the object declares "
         "it"},
        {"an event after the clip's end", "animation/walker_walk.clip.json",
         [](engine::Json& c) { c["events"][1]["time"] = 0.25; }, "animation/walker_walk.clip.json",
         "lies outside the clip"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts over from the untouched fixture, so that one case's fault is not still there in
        // the next.
        fs::remove_all(dir_);
        fs::copy(here / "sound", dir_, fs::copy_options::recursive);
        edit(c.file, c.change);
        check::Findings findings = check::check_content(dir_);
        // One finding exactly: the fault must not be followed by others that only result from it.
        ASSERT_EQ(findings.size(), 1u) << joined(findings);
        const std::string text = findings[0].text();
        // rfind with position 0 matches only at the start, so this checks that the text begins
        // with the file's full path.
        EXPECT_EQ(text.rfind((dir_ / c.named).generic_string() + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.message), std::string::npos) << text;
    }
}

TEST_F(Mutated, AFolderThatDoesNotLoadIsAFindingNotACrash) {
    // Cuts the JSON off in the middle of an array. The parse error has to come back as a finding
    // with the file's name and not escape as an exception.
    std::ofstream(dir_ / "scene.json") << "{\"objects\": [";
    check::Findings findings = check::check_content(dir_);
    ASSERT_EQ(findings.size(), 1u) << joined(findings);
    EXPECT_NE(findings[0].text().find("scene.json"), std::string::npos) << findings[0].text();
    // A folder that does not exist is told the same way, as one finding.
    EXPECT_EQ(check::check_content(dir_ / "missing").size(), 1u);
}

TEST_F(Mutated, AFloorTooWideForAGridIsOneFindingNotAHugeGrid) {
    edit("scene.json", [](engine::Json& s) {
        engine::Json& floor = s["objects"][0]["children"][0]["children"][1];
        // By the lattice, (30000, 0) is column 30000 and row 30000. A grid stretched to hold it
        // would need about 900 million cells for a handful of tiles.
        floor["children"].push_back({{"template", "Tile"}, {"name", "Far"}, {"position", {30000, 0}}});
    });
    check::Findings findings = check::check_content(dir_);
    ASSERT_EQ(findings.size(), 1u) << joined(findings);
    const std::string text = findings[0].text();
    EXPECT_EQ(text.rfind((dir_ / "scene.json").generic_string() + ": ", 0), 0u) << text;
    // Either the loader refuses the tile by name or the floor rule refuses the floor it widens.
    EXPECT_TRUE(text.find("Far") != std::string::npos ||
                text.find("more than a grid can hold") != std::string::npos)
        << text;
}

}  // namespace

namespace {

TEST_F(Mutated, FloorsJoinedByALadderAreSoundAndWithoutItTheyAreApart) {
    struct Case {
        const char* what;
        bool ladder;
        std::size_t findings;
    };
    for (Case c : {Case{"with the ladder", true, 0}, Case{"without it: each of the 9 + 2 tiles misses the other floor", false, 11}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::copy(here / "sound", dir_, fs::copy_options::recursive);
        edit("scene.json", [&](engine::Json& s) {
            engine::Json& hall = s["objects"][0]["children"][0];
            engine::Json& floor = hall["children"][1];
            // A gallery two rows behind the floor's first row: a row of holes keeps the two apart.
            floor["children"].push_back({{"template", "Tile"}, {"name", "Up_0"}, {"position", {-0.5, 1.5}}});
            // (-0.5, 1.5) is column 1 of row -2 and (0, 2) column 2 of the same row, so the two
            // are neighbours and row -1 stays empty.
            floor["children"].push_back({{"template", "Tile"}, {"name", "Up_1"}, {"position", {0, 2}}});
            // Both cases have the gallery by now; only the ladder differs, so the change in
            // findings is due to it alone.
            if (!c.ladder) return;
            // The ladder names its two ends by path: Tile_1_0 below and Up_0 above, both in column
            // 1. These links are what joins the floors, so the paths must follow any renaming in
            // the fixture.
            hall["children"].push_back(engine::Json::parse(R"({
                "name": "Ladder", "tag": "Climber", "position": [0, 1],
                "components": [
                  {"class": "Climber", "fields": {"UpClimbLevel": 1, "DownPlatform": "Day_1/Hall/Floor/Tile_1_0",
                                                  "UpPlatform": "Day_1/Hall/Floor/Up_0"}},
                  {"class": "PolygonArea", "fields": {"points": [[0, 0.4], [0.4, 0], [0, -0.4], [-0.4, 0]]}}],
                "children": [{"name": "DotDown", "position": [0.3, -0.3]}, {"name": "DotUp", "position": [-0.3, 0.2]}]
            })"));
        });
        check::Findings findings = check::check_content(dir_);
        EXPECT_EQ(findings.size(), c.findings) << joined(findings);
        // The number alone could be met by other faults, so each finding must also be a missing
        // way.
        for (const check::Finding& f : findings) EXPECT_NE(f.message.find("no way"), std::string::npos) << f.text();
    }
}

}  // namespace
