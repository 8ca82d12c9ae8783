// Loading clips and controllers: broken files give messages naming the file and the place.
#include <string>

#include "animation_fixture.h"
#include "engine/content/content_error.h"

namespace animation_test {
namespace {

// Feeds the library faulty input at each of the three stages where it is checked. Adding a clip or
// controller checks that one file by itself, link() checks the names that files use for clips,
// sprites and classes, and check_animator() checks a controller's events against the behaviours on
// a real object. The first two stages throw ContentError, while the last returns the message. Most
// expected messages are matched as a part of the text, so wording around them may change without
// breaking the tests.
class AnimationLibraryTest : public AnimationFixture {};

// One faulty file: is_clip picks the loader, and message is a piece that the error text must
// contain. Many pieces leave out the file name and start at the place within the file.
struct Broken {
    bool is_clip;
    const char* json;
    const char* message;
};

TEST_F(AnimationLibraryTest, BrokenFilesNameTheFileAndThePlace) {
    // Positions in the messages count from 0, so "event 1" is the second event. Several cases sit
    // on either side of a limit: 1e39 does not fit a float at all, while 1e38 does and is still
    // refused by the range of 1e5. The event integer 1099511627776 is 2 to the power of 40, a
    // whole number but too big for 32 bits, and gives the same message as 1.5. A speed of 1000
    // passes the general number range and fails the narrower one from 0 to 100, while 1e10 already
    // fails the first.
    const Broken cases[] = {
        {true, R"([1, 2])", "x.clip.json: expected a JSON object"},
        {true, R"({"wrap": "once"})", "x.clip.json: needs \"length\""},
        {true, R"({"length": 0})", "x.clip.json: \"length\": 0 must be at least 0.001 s for a looping clip"},
        // A loop far shorter than a frame, or a state far faster, would never let the frame end.
        {true, R"({"length": 1e-30, "events": [{"time": 0, "call": "A"}]})",
         "x.clip.json: \"length\": 1e-30 must be at least 0.001 s for a looping clip"},
        {true, R"({"length": 1e39})", "x.clip.json: \"length\": expected a number from -1e5 to 1e5"},
        {true, R"({"length": 1, "curves": [{"property": "position_x", "keys": [[0, 1e38]]}]})",
         "curve 0, \"\" position_x, key 0: expected a number from -1e5 to 1e5"},
        {true, R"({"length": 1, "events": [{"time": 0, "call": "A", "int": 1099511627776}]})",
         "event 0, \"A\": \"int\": expected a whole number"},
        {true, R"({"length": 1, "wrap": "sometimes"})",
         "\"wrap\": expected \"loop\" or \"once\", not \"sometimes\""},
        {true, R"({"length": 1, "lenght": 2})", "x.clip.json: unknown key \"lenght\""},
        {true, R"({"length": 1, "curves": [{"property": "wobble", "keys": [[0, 1]]}]})",
         "x.clip.json: curve 0: unknown property \"wobble\""},
        {true,
         R"({"length": 1, "curves": [{"path": "A", "property": "position_x", "keys": [[0, 1], [2, 1]]}]})",
         "x.clip.json: curve 0, \"A\" position_x, key 1: time 2 lies outside the clip (0 to 1)"},
        {true, R"({"length": 1, "curves": [{"property": "rotation", "keys": [[0.5, 1], [0.25, 1]]}]})",
         "curve 0, \"\" rotation, key 1: time 0.25 does not come after the previous key's 0.5"},
        {true, R"({"length": 1, "curves": [{"property": "active", "keys": [[0, 1]]}]})",
         "curve 0, \"\" active, key 0: expected true or false"},
        {true, R"({"length": 1, "curves": [{"property": "enabled", "keys": [[0, true]]}]})",
         "curve 0, \"\" enabled: needs \"component\""},
        {true, R"({"length": 1, "curves": [{"property": "sprite", "keys": [[0, 3]]}]})",
         "curve 0, \"\" sprite, key 0: expected a sprite name"},
        {true, R"({"length": 1, "curves": [{"property": "color_r", "keys": []}]})",
         "curve 0, \"\" color_r: \"keys\": expected a list"},
        {true, R"({"length": 1, "events": [{"time": 0.5}]})", "x.clip.json: event 0: needs \"call\""},
        {true, R"({"length": 1, "events": [{"time": 0, "call": "A"}, {"time": 1.5, "call": "End"}]})",
         "x.clip.json: event 1, \"End\": time 1.5 lies outside the clip"},
        {true, R"({"length": 1, "events": [{"time": 0, "call": "A", "int": 1, "string": "x"}]})",
         "event 0, \"A\": give at most one of"},
        {true, R"({"length": 1, "events": [{"time": 0, "call": "A", "int": 1.5}]})",
         "event 0, \"A\": \"int\": expected a whole number"},
        {false, R"({"states": []})",
         "x.controller.json: \"states\": expected a list with at least one state"},
        {false, R"({"states": [{"name": "A", "clip": "c"}, {"name": "A", "clip": "c"}]})",
         "x.controller.json: state \"A\": named twice"},
        {false, R"({"states": [{"name": "A"}]})", "state \"A\": needs \"clip\""},
        {false, R"({"states": [{"name": "A", "clip": "c", "speed": -1}]})",
         "state \"A\": \"speed\": must lie from 0 to 100"},
        {false, R"({"states": [{"name": "A", "clip": "c", "speed": 1e10}]})",
         "state \"A\": \"speed\": expected a number from -1e5 to 1e5"},
        {false, R"({"states": [{"name": "A", "clip": "c", "speed": 1000}]})",
         "state \"A\": \"speed\": must lie from 0 to 100"},
        {false, R"({"default_state": "B", "states": [{"name": "A", "clip": "c"}]})",
         "\"default_state\": no state \"B\""},
        {false,
         R"({"parameters": [{"name": "P", "type": "string"}], "states": [{"name": "A", "clip": "c"}]})",
         "x.controller.json: parameter \"P\": \"type\": \"string\" is not one of"},
        {false,
         R"({"parameters": [{"name": "T", "type": "trigger", "default": true}], "states": [{"name": "A", "clip": "c"}]})",
         "parameter \"T\": a trigger has no \"default\""},
        {false,
         R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "B", "exit_time": 1}]})",
         "x.controller.json: transition 0 (A -> B): \"to\": no state \"B\""},
        {false,
         R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "Z", "to": "A", "exit_time": 1}]})",
         "transition 0 (Z -> A): \"from\": no state \"Z\""},
        {false, R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "A"}]})",
         "transition 0 (A -> A): needs \"conditions\" or an \"exit_time\""},
        {false,
         R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "A", "conditions": [["Q"]]}]})",
         "transition 0 (A -> A), condition 0: unknown parameter \"Q\""},
        {false, R"({"parameters": [{"name": "B", "type": "bool"}], "states": [{"name": "A", "clip": "c"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [["B", ">", 1]]}]})",
         "condition 0: bool \"B\" is tested with \"==\" true or false"},
        {false, R"({"parameters": [{"name": "F", "type": "float"}], "states": [{"name": "A", "clip": "c"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [["F", "==", 1]]}]})",
         "condition 0: float \"F\" takes \">\" or \"<\", not \"==\""},
        {false, R"({"parameters": [{"name": "I", "type": "int"}], "states": [{"name": "A", "clip": "c"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [["I", "==", "3"]]}]})",
         "condition 0: int \"I\" is compared with a whole number"},
        {false, R"({"parameters": [{"name": "T", "type": "trigger"}], "states": [{"name": "A", "clip": "c"}],
                    "transitions": [{"from": "A", "to": "A", "conditions": [["T", "==", true]]}]})",
         "condition 0: trigger \"T\" takes no operator or value"},
        {false,
         R"({"states": [{"name": "A", "clip": "c"}], "transitions": [{"from": "A", "to": "A", "exit_time": 1, "can_transition_to_self": true}]})",
         "\"can_transition_to_self\" belongs only to transitions from \"any_state\""},
        {false, R"({"states": [{"name": "any_state", "clip": "c"}]})",
         "state \"any_state\": \"any_state\" is kept"},
    };
    // The controllers name a clip "c" that is never added, yet each fails for its own fault: clip
    // names are not looked up until link().
    for (const Broken& c : cases) {
        try {
            if (c.is_clip) {
                engine::animation_library().add_clip("x", engine::Json::parse(c.json), "x.clip.json");
            } else {
                engine::animation_library().add_controller("x", engine::Json::parse(c.json),
                                                           "x.controller.json");
            }
            // Reached when the loader threw nothing. ADD_FAILURE records the failure without
            // leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::ContentError& e) {
            // find() returns npos when the piece is absent, so "not npos" means that the message
            // contains it. The full message is printed on failure, as the piece alone would not
            // show what was said instead.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "message: " << e.what() << "\nexpected: " << c.message;
        }
    }
}

// Each file here is sound by itself, and the fault lies in a name it uses. Adding therefore has to
// succeed, and it stands outside the try block so that an error thrown too early fails the test
// instead of passing for the expected one.
TEST_F(AnimationLibraryTest, LinkNamesUnknownClipsSpritesAndClasses) {
    struct Case {
        const char* clip_json;
        const char* controller_json;
        const char* message;
    };
    // The message names the file that holds the bad reference: the controller for an unknown clip,
    // the clip for an unknown sprite or component class.
    const Case cases[] = {
        {R"({"length": 1})", R"({"states": [{"name": "Walk", "clip": "nope"}]})",
         "c.controller.json: state \"Walk\": unknown clip \"nope\""},
        {R"({"length": 1, "curves": [{"path": "S", "property": "sprite", "keys": [[0, "hero:9"]]}]})",
         R"({"states": [{"name": "A", "clip": "k"}]})",
         "k.clip.json: curve 0, \"S\" sprite, key 0: unknown sprite \"hero:9\""},
        {R"({"length": 1, "curves": [{"property": "enabled", "component": "Nothing", "keys": [[0, true]]}]})",
         R"({"states": [{"name": "A", "clip": "k"}]})",
         "k.clip.json: curve 0, \"\" enabled: \"component\": no class \"Nothing\""},
    };
    for (const Case& c : cases) {
        // The cases reuse the names "k" and "c", so each one starts with an empty library and
        // meets no fault but its own.
        engine::animation_library().clear();
        clip("k", c.clip_json);
        controller("c", c.controller_json);
        try {
            engine::animation_library().link();
            ADD_FAILURE() << "linked: " << c.message;
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << "message: " << e.what() << "\nexpected: " << c.message;
        }
    }
}

// Whether an event can be delivered depends on the behaviours beside the animator, so link()
// inside make_thing() accepts all these clips and the fault first shows when a built object is
// checked.
TEST_F(AnimationLibraryTest, CheckAnimatorResolvesEventNamesAndArgumentTypes) {
    struct Case {
        const char* event;
        const char* message;  // "" = accepted
    };
    // Argument types have to match as written: the string "1" is refused where an int is wanted,
    // and a handler without a parameter refuses any argument. The "Point" case is accepted
    // although make_thing() creates no "Kid", so the check covers the event's name and the kind of
    // argument, not whether the named object is there.
    const Case cases[] = {
        {R"({"time": 0.5, "call": "Count", "int": 1})", ""},
        {R"({"time": 0.5, "call": "Hit"})", ""},
        {R"({"time": 0.5, "call": "Point", "object": "Kid"})", ""},
        {R"({"time": 0.5, "call": "Jump"})",
         "Animator on Root/Thing: controller \"hero\", clip \"walk\", event \"Jump\" at 0.5 s: no behaviour "
         "on the "
         "object declares it"},
        {R"({"time": 0.25, "call": "Count", "string": "1"})",
         "controller \"hero\", clip \"walk\", event \"Count\" at 0.25 s: Recorder takes an int argument, the "
         "clip "
         "gives a string"},
        {R"({"time": 0.25, "call": "Hit", "float": 1})",
         "event \"Hit\" at 0.25 s: Recorder takes no argument"},
    };
    for (const Case& c : cases) {
        // Clearing the scene destroys Root, so the pointer is reset as well and make_thing()
        // builds a new one.
        scene.clear();
        root = nullptr;
        engine::animation_library().clear();
        // The event is set into a clip of length 1, so the times 0.25 and 0.5 are valid and cannot
        // be the cause of an error.
        clip("walk", std::string(R"({"length": 1, "events": [)") + c.event + "]}");
        controller("hero", R"({"states": [{"name": "Walk", "clip": "walk"}]})");
        engine::Animator* a = make_thing("hero");
        // No frame has run yet: the check needs just the object and the linked library, not a
        // playing animator.
        std::optional<std::string> error = engine::animation_library().check_animator(a->object());
        if (std::string(c.message).empty()) {
            // The streamed part is evaluated only when the expectation fails, and then the
            // optional holds a message to print.
            EXPECT_FALSE(error) << *error;
        } else {
            // ASSERT leaves the test here if there is no error, because the next line reads the
            // optional's value.
            ASSERT_TRUE(error) << c.event;
            EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        }
    }
    // Uses the library and Root left by the last case. An unknown controller name passes link(),
    // since it stands on the animator and not in a loaded file, so check_animator() has to report
    // it.
    engine::Animator* a = make_thing("missing", "Other");
    std::optional<std::string> error = engine::animation_library().check_animator(a->object());
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, "Animator on Root/Other: unknown animation controller \"missing\"");
}

}  // namespace
}  // namespace animation_test
