// walk_to on the demo bedroom: it waits for the walk's end, and a walk that does not end in time, or a
// tap that is no walk, is said so.
#include <gtest/gtest.h>

#include <string>

#include "app/play/play_context.h"
#include "app/play/script_reader.h"
#include "app/play/script_runner.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"

namespace {

mindrooms::ScriptResult play_demo(const std::string& text) {
    engine::context().reset();
    mindrooms::SessionOptions options;
    options.content = DEMO_CONTENT;
    options.headless = true;
    options.seed = 3;
    mindrooms::ScriptResult r;
    {
        mindrooms::PlayContext play(options);
        // The demo opens on its main menu; play, then the loader's fade and Vera getting out of bed.
        const std::string opening =
            "wait_until_active /MainMenu/Buttons/PlayButton 2\n"
            "tap /MainMenu/Buttons/PlayButton\n"
            "wait_until Character isActive true 5\n";
        r = mindrooms::run_play_script(mindrooms::parse_play_script(opening + text, "s.play"), play);
    }
    engine::context().reset();
    return r;
}

TEST(WalkTo, WaitsForTheEndOfTheWalk) {
    mindrooms::ScriptResult r = play_demo(
        "within Day_1/Bedroom\n"
        "walk_to Floor/Tile_4_4\n"
        "expect_class_field Character PosInMap [5,5]\n"
        "expect_param Character/ChComponents Move false\n"
        "walk_to Floor/Tile_4_4\n"  // where she stands: no walk, nothing to wait for
        "expect_class_field Character PosInMap [5,5]\n");
    EXPECT_TRUE(r.ok()) << r.message;
}

TEST(WalkTo, AWalkThatDoesNotEndInTimeOrCannotBeTappedFails) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"walk_to Day_1/Bedroom/Floor/Tile_6_4 0.5\n",
         "s.play:4: walk_to Day_1/Bedroom/Floor/Tile_6_4 0.5: expected the walk over within 0.5 s; saw the "
         "character at ("},
        {"walk_to Day_1/Bedroom/Floor/Tile_99_99\n",
         "s.play:4: walk_to Day_1/Bedroom/Floor/Tile_99_99: expected an object at Day_1/Bedroom/Floor/Tile_99_99; "
         "saw none"},
    };
    for (const Case& c : cases) {
        mindrooms::ScriptResult r = play_demo(c.script);
        EXPECT_EQ(r.message.substr(0, std::string(c.message).size()), c.message) << r.message;
    }
}

}  // namespace
