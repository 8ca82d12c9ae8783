// The days' content rules on copies of the demo game with one fault each: a day template whose name
// is not its place in the story, a next day with no number, a closed door without key holes, a key hole
// with no door above it, and a day-number scene without its start sound.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/content/content_json.h"
#include "engine/core/context.h"

namespace {

namespace fs = std::filesystem;

// The test refills one scratch folder with the whole demo content for each case and damages a
// single file in it, so a fault from one case cannot reach the next. The JSON helpers return
// references into the loaded document, which is how a change made through them ends up in the
// saved file.
class DaysCheck : public testing::Test {
protected:
    void SetUp() override {
        mindrooms::register_game_classes();
        engine::context().reset();
        // The process id in the name keeps two runs on the same machine out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("mindrooms_days_check_" + std::to_string(::getpid()));
    }
    void TearDown() override {
        // Removing a folder that does not exist is no error, so this also holds when a test stops
        // before its first copy.
        fs::remove_all(dir_);
        engine::context().reset();
    }
    // Reads the whole file, lets the change work on the parsed tree and writes it back. The output
    // stream is a temporary that closes at the end of its statement, so the content check that
    // follows reads a complete file.
    void edit(const std::string& file, const std::function<void(engine::Json&)>& change) {
        std::ifstream in(dir_ / file);
        engine::Json json = engine::Json::parse(in);
        change(json);
        std::ofstream(dir_ / file) << json.dump(1);
    }
    // Searches only the given list and not the children below it, so deeper objects need one call
    // per level. A name that is gone throws, which fails the test instead of leaving the content
    // unchanged.
    static engine::Json& named(engine::Json& list, const std::string& name) {
        for (engine::Json& o : list) {
            if (o.value("name", "") == name) return o;
        }
        throw std::runtime_error("no object " + name);
    }
    static engine::Json& component(engine::Json& object, const std::string& cls) {
        for (engine::Json& c : object["components"]) {
            if (c["class"] == cls) return c;
        }
        throw std::runtime_error("no component " + cls);
    }
    fs::path dir_;
};

TEST_F(DaysCheck, EachFaultIsAFindingNamingItsFileAndObject) {
    struct Case {
        const char* what;
        const char* file;
        std::function<void(engine::Json&)> change;
        const char* place;
        const char* message;
    };
    // Goes from the room to its "Things" child, then to the named spot, and returns the first
    // object standing on that spot. Both the Hall and the Bedroom cases use it, as the two files
    // share this layout.
    auto bedroomThing = [](engine::Json& room, const std::string& spot) -> engine::Json& {
        return named(named(room["children"], "Things")["children"], spot)["children"][0];
    };
    const std::vector<Case> cases = {
        {"a day out of its place", "scene.json",
         [](engine::Json& s) {
             // Item 1 is the second day, as items count from 0, so its template has to end in 2;
             // "Day_1" ends in 1 and gives the expected message.
             component(named(s["objects"], "Loader"), "Loader")["fields"]["Days"][1] = {{"template", "Day_1"}};
         },
         "object \"Loader\"", "field \"Days\" item 1: \"Day_1\" must end in its day number 2"},
        {"a next day without a number", "rooms/Day_1/Hall.json",
         [bedroomThing](engine::Json& r) {
             // Only the first fork is replaced, by a template whose name ends in no digit.
             component(bedroomThing(r, "At_3_0_Armchair"), "DEComponents")["fields"]["ForksObj"][0] = {
                 {"template", "DayCamera"}};
         },
         "Armchair", "the next day \"DayCamera\" has no day number"},
        {"a closed door without key holes", "rooms/Day_1/Bedroom.json",
         [bedroomThing](engine::Json& r) { bedroomThing(r, "At_7_2_DoorToHall")["children"] = engine::Json::array(); },
         "DoorToHall", "a closed door needs \"FrameSprite/DoorSprite/KeyHoles\""},
        {"a key hole without its door", "rooms/Day_1/Bedroom.json",
         [bedroomThing](engine::Json& r) {
             // The bed keeps its own components and gains a key hole, so the only thing wrong is
             // that no Door stands four parents above it.
             bedroomThing(r, "At_0_1_Bed")["components"].push_back({{"class", "KeyHole"}});
         },
         "Bed", "no Door four levels up"},
        {"no day-start sound", "templates/DayIndexScene.json",
         [](engine::Json& t) { component(t, "DaySystem")["fields"]["dayStartSoundObj"] = nullptr; },
         "DayIndexScene", "the day-start sound is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied first because a recursive copy without an overwrite option fails
        // on files that are already there.
        fs::remove_all(dir_);
        fs::copy(MINDROOMS_CONTENT_DIR, dir_, fs::copy_options::recursive);
        edit(c.file, c.change);
        check::Findings findings = check::check_content(dir_);
        bool found = false;
        std::string all;
        for (const check::Finding& f : findings) {
            all += f.text() + "\n";
            // File, place and message must all match within the same finding. Further findings are
            // allowed, since one fault can break more than one rule.
            found = found || (f.file.find(c.file) != std::string::npos && f.place.find(c.place) != std::string::npos &&
                              f.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << all;
    }
}

}  // namespace
