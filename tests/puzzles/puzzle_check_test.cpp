// The content check on the demo's close-ups, puzzles and pause panel: each fault made in a copy of the
// demo is found at load and named by file and place, before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/content/content_json.h"
#include "engine/core/context.h"

namespace {

namespace fs = std::filesystem;

// Searches the direct children and returns the first match as a pointer into the document, so an
// edit through it changes the tree itself. Null means no child has that name; a child without a
// name is compared as an empty string.
engine::Json* child(engine::Json& node, const std::string& name) {
    for (engine::Json& c : node["children"]) {
        if (c.value("name", "") == name) return &c;
    }
    return nullptr;
}

// Goes down one level per name. A name that is not there throws, so a demo whose tree has changed
// stops the test with that name instead of failing later for an unclear reason.
engine::Json& path(engine::Json& root, std::initializer_list<const char*> names) {
    engine::Json* n = &root;
    for (const char* name : names) {
        n = child(*n, name);
        if (!n) throw std::runtime_error(std::string("no child ") + name);
    }
    return *n;
}

// Returns the fields of the first component of the class by reference, so assigning to them edits
// the document. Throws when the node has no such component.
engine::Json& fields(engine::Json& node, const std::string& cls) {
    for (engine::Json& c : node["components"]) {
        if (c["class"] == cls) return c["fields"];
    }
    throw std::runtime_error("no component " + cls);
}

TEST(PuzzleContentCheck, FaultsInTheDemosPuzzlesAndPauseAreFoundAtLoad) {
    mindrooms::register_game_classes();
    engine::context().reset();
    const fs::path demo = MINDROOMS_DEMO_CONTENT;
    // One folder per run: other checkouts on the same machine run this test at the same time.
    const fs::path dir = fs::temp_directory_path() / ("mindrooms_puzzle_check_" + std::to_string(::getpid()));
    // A case edits the parsed JSON of one file in place. The file is relative to the content
    // folder, and the message must occur as part of the text of at least one finding.
    struct Case {
        const char* what;
        const char* file;
        std::function<void(engine::Json&)> change;
        const char* message;
    };
    // The written return type is needed here and in the two lambdas below: with a deduced type
    // they would return a copy, and the fault would never reach the document that is written back.
    auto board = [](engine::Json& r) -> engine::Json& {
        return path(r, {"Things", "At_3_0_Picture", "Picture", "LookObj"});
    };
    auto pause = [](engine::Json& c) -> engine::Json& { return path(c, {"Canvas", "PouseButton"}); };
    auto study = [](engine::Json& r, const char* holder, std::initializer_list<const char*> rest) -> engine::Json& {
        engine::Json& h = path(r, {"Things", holder});
        engine::Json* n = &h;
        for (const char* name : rest) n = child(*n, name);
        return *n;
    };
    const Case cases[] = {
        {"two dots swapped", "rooms/Day_1/Bedroom.json",
         [board](engine::Json& r) {
             // Swapping two positions leaves the eight dots on eight different cells, so this
             // breaks the rule about reaching the targets and not the rule about cells that the
             // next case breaks.
             std::swap(child(board(r), "Dot_0")->at("position"), child(board(r), "Dot_1")->at("position"));
         },
         "cannot reach their targets"},
        {"a dot off its cells", "rooms/Day_1/Bedroom.json",
         [board](engine::Json& r) { child(board(r), "Dot_0")->at("position")[0] = 0.25; },  // onto Dot_4
         "eight PuzzleDot children on eight different cells"},
        {"a resume button that names nothing", "templates/DayCamera.json",
         [pause](engine::Json& c) { fields(path(pause(c), {"Canvas", "PlayButton"}), "PlayButton")["EventObjs"] = engine::Json::array(); },
         "PlayButton needs 1 object in EventObjs"},
        {"a quit button without its question", "templates/DayCamera.json",
         [pause](engine::Json& c) { fields(path(pause(c), {"Canvas", "ExitButton"}), "ExitButton")["QwestionPanelObj"] = nullptr; },
         "ExitButton: QwestionPanelObj must name an object with a QwestionPanel"},
        {"a symbol button short of sounds", "rooms/Day_3/Study.json",
         [study](engine::Json& r) {
             // Removing entry 7 leaves seven of the eight sounds, so the list is one short and not
             // empty.
             engine::Json& b = study(r, "At_4_0_Symbols", {"Symbols", "LookObj", "Board", "Grid", "Row", "Button_2"});
             fields(b, "Puzzle3_Button")["SoundWin"].erase(7);
         },
         "Puzzle3_Button needs eight SoundWin sounds"},
        {"a lock with a wheel missing", "rooms/Day_3/Study.json",
         [study](engine::Json& r) {
             // The path ends at the parent of the wheels. Erasing child 2 leaves two of them,
             // which is the count the expected message gives.
             engine::Json& w = study(r, "At_5_1_Lock", {"LockBox", "LookObj", "Lock", "Plate", "Wheels"});
             w["children"].erase(2);
         },
         "Puzzle5 reads 3 wheels below its child 0's child 0; it has 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from a fresh copy, so the fault of the case before is gone. On the
        // first pass the folder may not exist, which remove_all does not treat as an error.
        fs::remove_all(dir);
        fs::copy(demo, dir, fs::copy_options::recursive);
        engine::Json json = engine::Json::parse(std::ifstream(dir / c.file));
        c.change(json);
        // The stream is a temporary that closes at the end of this statement, so the whole file is
        // on disk before check_content reads the folder.
        std::ofstream(dir / c.file) << json.dump(1);
        const check::Findings findings = check::check_content(dir);
        bool found = false;
        // Other findings may appear beside the expected one. The loop does not stop at the first
        // match, so each matching text is tested for its path; rfind with position 0 can match
        // nowhere but at the start, which makes it a test for the prefix.
        for (const check::Finding& f : findings) {
            if (f.text().find(c.message) != std::string::npos) {
                found = true;
                // A template's fault is named in each day that holds a copy of it.
                EXPECT_EQ(f.text().rfind(dir.generic_string() + "/", 0), 0u) << f.text();
            }
        }
        EXPECT_TRUE(found) << c.message;
    }
    fs::remove_all(dir);
    engine::context().reset();
}

}  // namespace
