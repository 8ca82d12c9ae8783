// The main menu's content rule on copies of the demo game with one fault each: a loader that starts
// the game behind the menu, and a play button that wakes nothing.
#include <gtest/gtest.h>
#include <unistd.h>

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

// Looks through one list only, without going down into children, and throws when the name is
// missing, so a renamed object in the demo game stops the test with its name.
engine::Json& named(engine::Json& list, const std::string& name) {
    for (engine::Json& o : list) {
        if (o.value("name", "") == name) return o;
    }
    throw std::runtime_error("no object " + name);
}

// Returns the first component of the class as a reference into the scene, so that assigning to its
// fields changes the document that is written back.
engine::Json& component(engine::Json& object, const std::string& cls) {
    for (engine::Json& c : object["components"]) {
        if (c["class"] == cls) return c;
    }
    throw std::runtime_error("no component " + cls);
}

TEST(MenuCheck, ALoaderAwakeBehindTheMenuOrAPlayButtonThatWakesNothingIsAFinding) {
    mindrooms::register_game_classes();
    const fs::path dir = fs::temp_directory_path() / ("mindrooms_menu_check_" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> change;
        const char* place;
        const char* message;
    };
    // The list is not const because the link cases are added below, once the helper that builds
    // them exists.
    std::vector<Case> cases = {
        {"the loader active", [](engine::Json& s) { named(s["objects"], "Loader")["active"] = true; }, "Loader",
         "starts active beside a MainMenu"},
        {"play wakes nothing",
         [](engine::Json& s) {
             // One lookup for each level, MainMenu, then Buttons, then PlayButton, because the
             // helper does not search deeper by itself.
             engine::Json& play = named(named(named(s["objects"], "MainMenu")["children"], "Buttons")["children"],
                                        "PlayButton");
             // With an empty list the button stays in place but has nothing left to wake. The
             // finding is expected on MainMenu, the object that needs such a button, and not on
             // the button itself.
             component(play, "Aktivator")["fields"]["DeaktivatedObjs"] = engine::Json::array();
         },
         "MainMenu", "MainMenu needs a play button below it"},
    };
    // The about panel's link: a page that is not there, or an address that could never open.
    const auto link_to = [](const char* address) {
        // The change outlives this call, so it captures the pointer by value. That holds because
        // the addresses passed in are string literals, which last as long as the program.
        return [address](engine::Json& s) {
            engine::Json& link = named(named(named(s["objects"], "MainMenu")["children"], "Info")["children"], "AboutLink");
            component(link, "GroupButton")["fields"]["URL_adress"] = address;
        };
    };
    // A relative page inside the folder gets as far as the test for its file, while the next two
    // addresses are refused for their form; hence the two different messages.
    cases.push_back({"a missing page", link_to("pages/nowhere.html"), "AboutLink", "names no page in the content folder"});
    cases.push_back({"out of the folder", link_to("../scene.json"), "AboutLink", "neither an http(s) address"});
    cases.push_back({"a script address", link_to("javascript:alert(1)"), "AboutLink", "neither an http(s) address"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The classes are registered once, but the context is reset for each case, so that nothing
        // of the content loaded before carries over.
        engine::context().reset();
        fs::remove_all(dir);
        fs::copy(MINDROOMS_CONTENT_DIR, dir, fs::copy_options::recursive);
        engine::Json scene;
        {
            // The inner block closes the input stream before the same file is opened for writing.
            std::ifstream in(dir / "scene.json");
            scene = engine::Json::parse(in);
        }
        c.change(scene);
        // The temporary stream closes at the end of the statement, so the check finds the whole
        // file on disk.
        std::ofstream(dir / "scene.json") << scene.dump(1);
        bool found = false;
        std::string all;
        for (const check::Finding& f : check::check_content(dir)) {
            all += f.text() + "\n";
            // The three parts must meet in one finding; a message on the right object but in
            // another file does not count.
            found = found || (f.file.find("scene.json") != std::string::npos &&
                              f.place.find(c.place) != std::string::npos &&
                              f.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(found) << all;
    }
    fs::remove_all(dir);
    engine::context().reset();
}

}  // namespace
