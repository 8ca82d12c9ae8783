// The content check on portals and space swaps: a copy of the demo game with one fault each gives one
// finding, in the room file that holds it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>
#include <vector>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/content/content_json.h"
#include "engine/core/context.h"

namespace {

namespace fs = std::filesystem;

// The first object named NAME in the tree, depth first.
engine::Json* named(engine::Json& node, const std::string& name) {
    // The node itself is tested before its children, so the room at the top of a file can be found
    // too. A node without a name counts as having an empty one.
    if (node.is_object() && node.value("name", std::string()) == name) return &node;
    if (node.is_object() && node.contains("children")) {
        // The first hit ends the search, so of two objects with the same name the one reached
        // first in file order is changed.
        for (engine::Json& child : node["children"])
            if (engine::Json* found = named(child, name)) return found;
    }
    // Null means that the name is nowhere below this node. The cases use the result directly, so
    // each name they give has to exist in its room file.
    return nullptr;
}

// Returns the component's "fields" object itself, so that an assignment through it lands in the
// document.
engine::Json& fields_of(engine::Json& object, const std::string& cls) {
    for (engine::Json& c : object["components"])
        if (c["class"] == cls) return c["fields"];
    throw std::runtime_error("no component " + cls);
}

TEST(ThoughtCheck, APortalOrSwapThatCannotFinishIsOneFindingInItsRoomFile) {
    mindrooms::register_game_classes();
    engine::context().reset();
    // One folder per run: other checkouts on the same machine run this test at the same time.
    const fs::path dir = fs::temp_directory_path() / ("mindrooms_thought_check_" + std::to_string(::getpid()));
    struct Case {
        const char* what;
        const char* file;
        std::function<void(engine::Json&)> change;
        const char* message;
    };
    // Each case breaks one reference and leaves the object around it as it was. "Hall/Things" and
    // "Study/Things" are objects inside a room, which makes them existing targets of the wrong
    // kind rather than missing ones.
    const std::vector<Case> cases = {
        {"a portal into something that is no room", "rooms/Day_1/Hall.json",
         [](engine::Json& r) { fields_of(*named(r, "FlowerPot"), "Portal")["NewSpaceObj"] = "Hall/Things"; },
         "\"NewSpaceObj\": must be a room with a Space"},
        {"a portal without its circle", "rooms/Day_1/Memory.json",
         [](engine::Json& r) { fields_of(*named(r, "MirrorToHall"), "Portal")["CogiTranObj"] = nullptr; },
         "the passage never ends"},
        {"a swap into something that is no room", "rooms/Day_3/Study.json",
         [](engine::Json& r) { fields_of(*named(r, "DreamSwap"), "DopCogitation")["SpaceObj"] = "Study/Things"; },
         "\"SpaceObj\": must be a room with a Space"},
    };
    // Each case starts from a fresh copy, so two faults are never present together.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir);
        fs::copy(MINDROOMS_CONTENT_DIR, dir, fs::copy_options::recursive);
        engine::Json json;
        {
            std::ifstream in(dir / c.file);
            json = engine::Json::parse(in);
        }
        c.change(json);
        std::ofstream(dir / c.file) << json.dump(1);
        check::Findings findings = check::check_content(dir);
        std::string all;
        for (const auto& f : findings) all += f.text() + "\n";
        // Exactly one finding is allowed, so the demo content must give none before the change; a
        // new fault in it fails every case here. The assert also has to come before the access to
        // findings[0], which needs an element.
        ASSERT_EQ(findings.size(), 1u) << all;
        // Compares the full path and not a part of it. The generic form uses forward slashes on
        // each platform.
        EXPECT_EQ(findings[0].file, (dir / c.file).generic_string()) << all;
        EXPECT_NE(findings[0].message.find(c.message), std::string::npos) << all;
    }
    fs::remove_all(dir);
    engine::context().reset();
}

}  // namespace
