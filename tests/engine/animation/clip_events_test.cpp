// Clip events: each fires exactly once as clip time passes it, however the frames fall.
#include <string>
#include <vector>

#include "animation_fixture.h"

namespace animation_test {
namespace {

using Journal = std::vector<std::string>;

class ClipEvents : public AnimationFixture {};

TEST_F(ClipEvents, OneFramePassingThreeEventsFiresThemInOrder) {
    // The events are listed as 0.75, 0.25, 0.5, so the expected a, b, c can come only from firing
    // by time, not by place in the list.
    clip("walk", R"({"length": 1, "events": [
        {"time": 0.75, "call": "Mark", "string": "c"},
        {"time": 0.25, "call": "Mark", "string": "a"},
        {"time": 0.5, "call": "Mark", "string": "b"}]})");
    solo("walk");
    make_thing("solo");
    frame(0.125);
    EXPECT_TRUE(journal.empty());
    frame(0.75);
    EXPECT_EQ(journal, (Journal{"a", "b", "c"}));
}

TEST_F(ClipEvents, AFrameLongerThanTheLoopFiresEachEventOncePerLoopPassed) {
    clip("spin", R"({"length": 1, "events": [
        {"time": 0, "call": "Mark", "string": "s"},
        {"time": 0.5, "call": "Mark", "string": "m"}]})");
    solo("spin");
    make_thing("solo");
    // From 0 to 2.75 the clip passes s at 0, 1 and 2 and m at 0.5, 1.5 and 2.5, which gives three
    // pairs. The start at 0 counts although no time led up to it.
    frame(2.75);
    EXPECT_EQ(journal, (Journal{"s", "m", "s", "m", "s", "m"}));
    journal.clear();
    frame(0.25);
    EXPECT_EQ(journal, (Journal{"s"})) << "elapsed 3.0 starts the fourth loop";
}

TEST_F(ClipEvents, AStalledFramePlaysAtMostAThousandLoopsAndTheNextFrameGoesOn) {
    clip("tick", R"({"length": 0.001, "events": [{"time": 0, "call": "Mark", "string": "t"}]})");
    solo("tick");
    make_thing("solo");
    frame(3600);  // an hour in one frame: 3.6 million loops, each with its event
    EXPECT_GE(journal.size(), 1000u);
    EXPECT_LE(journal.size(), 1002u);
    journal.clear();
    // This is 10.5 loops of 0.001, which hold ten or eleven loop starts depending on where in a
    // loop the long frame stopped. A larger count would mean that loops cut off by the limit were
    // still being played.
    frame(0.0105f);
    EXPECT_GE(journal.size(), 10u);
    EXPECT_LE(journal.size(), 11u);
}

// However the same two seconds are cut into frames, the events are the same.
TEST_F(ClipEvents, LoopWrapAtTheExactEndFiresEveryEventOncePerPass) {
    struct Case {
        const char* name;
        std::vector<float> frames;
    };
    // Each list adds up to exactly 2, and the values are all binary fractions, so no rounding can
    // shift a frame off the loop's end.
    const Case cases[] = {
        {"one long frame", {2.0f}},
        {"frames ending on the loop's end", {1.0f, 1.0f}},
        {"half frames", {0.5f, 0.5f, 0.5f, 0.5f}},
        {"ragged frames", {0.25f, 1.0f, 0.125f, 0.625f}},
        {"a zero frame on the end", {1.0f, 0.0f, 1.0f}},
    };
    clip("loop", R"({"length": 1, "events": [
        {"time": 1, "call": "Mark", "string": "end"},
        {"time": 0, "call": "Mark", "string": "start"},
        {"time": 0.5, "call": "Mark", "string": "mid"}]})");
    solo("loop");
    for (const Case& c : cases) {
        journal.clear();
        engine::Animator* a = make_thing("solo", c.name);
        for (float f : c.frames) frame(f);
        // The end event at 1 and the next pass's start at 0 fall on the same moment, and the end
        // must come first. Two seconds make two full passes plus the start of the third, hence
        // seven entries.
        EXPECT_EQ(journal, (Journal{"start", "mid", "end", "start", "mid", "end", "start"})) << c.name;
        // The object goes before the next case so that its animator can't write into that case's
        // journal. Whatever the frame below logs is dropped by the clear at the top of the loop.
        scene.destroy(&a->object());
        frame(0);
    }
}

TEST_F(ClipEvents, EventAtTheEndOfAOnceClipFiresOnceAndTheClipHolds) {
    clip("pop", R"({"length": 0.5, "wrap": "once",
        "curves": [{"property": "position_x", "keys": [[0, 0], [0.5, 4]]}],
        "events": [{"time": 0.5, "call": "Mark", "string": "end"}, {"time": 0, "call": "Mark", "string": "start"}]})");
    solo("pop");
    engine::Animator* a = make_thing("solo");
    frame(0.25);
    EXPECT_EQ(journal, (Journal{"start"}));
    frame(0.25);
    frame(0.25);
    frame(3);
    EXPECT_EQ(journal, (Journal{"start", "end"}));
    EXPECT_FLOAT_EQ(a->object().local_position().x, 4) << "a once clip holds its last frame";
}

TEST_F(ClipEvents, EventAtZeroFiresWhenTheClipStartsAndWhenItIsEnteredAgain) {
    clip("blink", R"({"length": 1, "wrap": "once", "events": [{"time": 0, "call": "Hit"}]})");
    solo("blink");
    engine::Animator* a = make_thing("solo");
    frame(0);
    EXPECT_EQ(journal, (Journal{"R:Hit"})) << "fires on the entering frame, even a frame of no time";
    frame(0.5);
    EXPECT_EQ(journal.size(), 1u);
    // A once clip does not come back to 0 by itself, so the second Hit can come only from this
    // restart.
    a->play("Main");
    frame(0.1f);
    EXPECT_EQ(journal, (Journal{"R:Hit", "R:Hit"}));
}

TEST_F(ClipEvents, EveryBehaviourDeclaringTheEventIsCalledInComponentOrderWithItsArgument) {
    clip("args", R"({"length": 1, "wrap": "once", "events": [
        {"time": 0.1, "call": "Hit"},
        {"time": 0.2, "call": "Count", "int": -3},
        {"time": 0.3, "call": "Scale", "float": 0.5},
        {"time": 0.4, "call": "Point", "object": "Kid/Grandkid"},
        {"time": 0.5, "call": "Point", "object": ""},
        {"time": 0.6, "call": "Point", "object": "Nobody"}]})");
    solo("args");
    engine::animation_library().link();
    root = scene.create_object("Root");
    // Created inactive, so both recorders, the controller and the child objects are in place
    // before set_active. B is added after the animator and must be called all the same.
    engine::Object* thing = scene.create_object("Thing", root, false);
    thing->add_component<Recorder>()->label = "A";
    thing->add_component<Bystander>();
    thing->add_component<engine::Animator>()->controller = "solo";
    thing->add_component<Recorder>()->label = "B";
    scene.create_object("Grandkid", scene.create_object("Kid", thing));
    thing->set_active(true);
    frame(1);
    // Events go by time, and within one event A comes before B. The path is looked up from Thing:
    // Kid/Grandkid finds the grandchild, an empty path gives Thing itself, and an unknown name
    // still makes the call, with no object.
    EXPECT_EQ(journal, (Journal{"A:Hit", "B:Hit", "A:Count -3", "B:Count -3", "A:Scale 0.500000",
                                "B:Scale 0.500000", "A:Point Grandkid", "B:Point Grandkid", "A:Point Thing",
                                "B:Point Thing", "A:Point none", "B:Point none"}));
}

TEST_F(ClipEvents, AnEventThatTakesTheObjectAwayStopsTheRest) {
    struct Case {
        const char* call;
        const char* expected;
    };
    for (const Case c : {Case{"Kill", "A:Kill"}, Case{"Hide", "A:Hide"}}) {
        journal.clear();
        scene.clear();
        // The scene clear takes the old root with it, so the pointer must not be kept. The library
        // is cleared as well because both cases define a clip named end.
        root = nullptr;
        engine::animation_library().clear();
        clip("end", std::string(R"({"length": 1, "events": [
            {"time": 0.25, "call": ")") +
                        c.call + R"("},
            {"time": 0.5, "call": "Mark", "string": "after"}]})");
        solo("end");
        engine::Animator* a = make_thing("solo");
        a->object().get_component<Recorder>()->label = "A";
        // A second recorder would get the same call: it must not, once the first took the object away.
        a->object().add_component<Recorder>()->label = "B";
        // Three loops fit in this frame, so an animator that went on would log after at 0.5 and
        // repeat the call at 1.25 and 2.25.
        frame(3);
        EXPECT_EQ(journal, (Journal{c.expected})) << c.call;
        frame(1);
        EXPECT_EQ(journal, (Journal{c.expected})) << c.call;
    }
}

TEST_F(ClipEvents, AJumpFromAnEventStopsTheOldClipsEvents) {
    clip("jump", R"({"length": 1, "events": [
        {"time": 0.25, "call": "Go"},
        {"time": 0.5, "call": "Mark", "string": "old clip"}]})");
    solo("jump");
    engine::Animator* a = make_thing("solo");
    frame(1);
    EXPECT_EQ(journal, (Journal{"R:Go"}));
    EXPECT_EQ(a->current_state(), "Other");
}

TEST_F(ClipEvents, AnEventDestroyingAnotherAnimatorsObjectKeepsThatOneFromAdvancing) {
    clip("quiet", R"({"length": 1, "events": [{"time": 0, "call": "Mark", "string": "quiet ran"}]})");
    clip("loud", R"({"length": 1, "events": [{"time": 0, "call": "Destroy", "object": "Second"}]})");
    controller("quiet", R"({"states": [{"name": "Main", "clip": "quiet"}]})");
    controller("loud", R"({"states": [{"name": "Main", "clip": "loud"}]})");
    engine::Animator* first = make_thing("loud", "First");
    make_thing("quiet", "Second", &first->object());
    make_thing("quiet", "Third");
    first->object().get_component<Recorder>()->label = "first";
    // First runs before Second and destroys it. Had Second still advanced, its event at 0 would
    // have fired in this frame and "quiet ran" would appear twice, once for Second and once for
    // Third.
    frame(0.25);
    EXPECT_EQ(journal, (Journal{"first:Destroy", "quiet ran"})) << "only the third animator ran";
    EXPECT_EQ(engine::animation_system().live_count(), 2u);
}

}  // namespace
}  // namespace animation_test
