// The state machine: transitions, triggers, freezing, restarts, unscaled time and curves.
#include <string>
#include <vector>

#include "animation_fixture.h"
#include "engine/content/assets.h"

namespace animation_test {
namespace {

using Journal = std::vector<std::string>;

// Drives one animator frame by frame through small state machines. hero() supplies the states and
// parameters, and each test passes in the transitions it is about. Two traces show what happened:
// the journal gets a clip's name when its event at time 0 fires, and the object's x tells how long
// "walk" has played. The tests depend on the order within a frame: transitions are tested first,
// then the clip of the resulting state moves on by the frame's time.
class AnimatorTest : public AnimationFixture {
protected:
    // States Idle, Walk (loop) and Get (once, 1 s) with parameters Move, Get, Hit, N and F.
    void hero(const std::string& transitions) {
        clip("idle", R"({"length": 1, "events": [{"time": 0, "call": "Mark", "string": "idle"}]})");
        // The curve moves x by 1 in 1 s, so within the first loop x equals the seconds played:
        // after 0.25 s it is 0.25.
        clip("walk", R"({"length": 1, "curves": [{"property": "position_x", "keys": [[0, 0], [1, 1]]}],
                        "events": [{"time": 0, "call": "Mark", "string": "walk"}]})");
        // A clip that plays once fires its event at time 0 once per entry, so counting "get" in
        // the journal counts how often the state was entered.
        clip("get",
             R"({"length": 1, "wrap": "once", "events": [{"time": 0, "call": "Mark", "string": "get"}]})");
        // The argument is pasted in as a whole JSON list, brackets included; "[]" gives a machine
        // without transitions.
        controller("hero", R"({
            "parameters": [{"name": "Move", "type": "bool"}, {"name": "Get", "type": "trigger"},
                           {"name": "Hit", "type": "trigger"}, {"name": "N", "type": "int", "default": 2},
                           {"name": "F", "type": "float", "default": 0.5}],
            "default_state": "Idle",
            "states": [{"name": "Idle", "clip": "idle"}, {"name": "Walk", "clip": "walk"},
                       {"name": "Get", "clip": "get"}],
            "transitions": )" + transitions +
                               "}");
    }
};

// Before the first frame there is no current state, hence the empty name. That frame starts from
// Idle and tests its transitions before playing anything, so Idle's clip leaves no journal entry
// and the full 0.25 s goes to Walk.
TEST_F(AnimatorTest, ParametersSetBeforeTheFirstAdvanceTakeEffectInIt) {
    hero(R"([{"from": "Idle", "to": "Walk", "conditions": [["Move", "==", true]]}])");
    engine::Animator* a = make_thing("hero");
    EXPECT_EQ(a->current_state(), "");
    a->set_bool("Move", true);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Walk");
    EXPECT_EQ(journal, (Journal{"walk"})) << "the default state's clip never played";
    EXPECT_FLOAT_EQ(a->object().local_position().x, 0.25f);
}

TEST_F(AnimatorTest, ExitTimeHoldsTheTransitionUntilTheClipReachedIt) {
    hero(R"([{"from": "Get", "to": "Idle", "exit_time": 1.0},
             {"from": "Idle", "to": "Walk", "exit_time": 0.5, "conditions": [["Move", "==", true]]}])");
    engine::Animator* a = make_thing("hero");
    a->play("Get");
    frame(0.5);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Get");
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Get") << "normalised time 1.0 reached in this frame; checked in the next";
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle");

    a->set_bool("Move", true);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle") << "condition holds, exit time not yet";
    frame(0.25);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Walk");

    a->set_bool("Move", false);
    a->play("Idle");
    // Idle stands at 0.75 when the next frame tests it, beyond the exit time of 0.5, so the unmet
    // condition is all that holds it.
    frame(0.75);
    frame(0.1f);
    EXPECT_EQ(a->current_state(), "Idle") << "exit time passed but the condition fails";
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndReachTheirOwnStateOnlyWhenAllowed) {
    struct Case {
        const char* to_self;
        int get_entries;
    };
    // Hit is set twice, the second time with Get already playing. Without leave to go to itself
    // Get is entered once; with it the second trigger restarts the clip and the count is 2.
    for (const Case c : {Case{"false", 1}, Case{"true", 2}}) {
        journal.clear();
        scene.clear();
        root = nullptr;
        engine::animation_library().clear();
        hero(std::string(R"([{"from": "Idle", "to": "Walk", "conditions": [["Hit"]]},
                 {"from": "any_state", "to": "Get", "conditions": [["Hit"]], "can_transition_to_self": )") +
             c.to_self + "}]");
        engine::Animator* a = make_thing("hero");
        a->set_trigger("Hit");
        frame(0.25);
        EXPECT_EQ(a->current_state(), "Get") << "any-state wins over the state's own transition";
        a->set_trigger("Hit");
        frame(0.25);
        EXPECT_EQ(a->current_state(), "Get");
        int entries = 0;
        for (const std::string& j : journal) entries += j == "get";
        EXPECT_EQ(entries, c.get_entries) << "can_transition_to_self " << c.to_self;
    }
}

// Setting a trigger leaves it waiting over any number of frames until a transition that tests it
// is taken. Here it is set in Walk, where nothing tests it, and takes effect two states later.
TEST_F(AnimatorTest, TriggersStaySetUntilATransitionUsesThem) {
    hero(R"([{"from": "Idle", "to": "Get", "conditions": [["Get"]]},
             {"from": "Get", "to": "Idle", "exit_time": 1.0},
             {"from": "Walk", "to": "Idle", "conditions": [["Move", "==", false]]},
             {"from": "Idle", "to": "Walk", "conditions": [["Move", "==", true]]}])");
    engine::Animator* a = make_thing("hero");
    a->set_bool("Move", true);
    frame(0.25);
    ASSERT_EQ(a->current_state(), "Walk");
    a->set_trigger("Get");
    frame(0.25);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Walk") << "no transition from Walk uses Get";
    a->set_bool("Move", false);
    // The waiting trigger already meets Idle's condition for Get, yet this frame ends in Idle: the
    // second step is taken in the next frame.
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle");
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Get") << "the trigger set long ago is still set";
    // Get has played 0.25 s, so this frame carries it to its end and the following one takes the
    // exit.
    frame(1);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle");
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle") << "used once, the trigger is gone";

    // Withdrawn before any frame has tested it, the trigger leaves no trace.
    a->set_trigger("Get");
    a->reset_trigger("Get");
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle");
}

// A trigger set while the machine already plays the state it leads to, and only there, is used up:
// kept, it would replay that state as soon as the machine left it. One that a transition out of the
// state also tests stays set for it.
TEST_F(AnimatorTest, ATriggerForTheStateTheMachineIsInIsUsedUpUnlessItLeadsOnFromThere) {
    struct Case {
        const char* name;
        const char* more_transitions;
        const char* last_state;
    };
    // The second Hit arrives while Get plays. In the first case it is dropped, Get runs out and
    // the machine rests in Idle. In the second case Get's own transition also tests Hit, so the
    // trigger is kept and leads to Walk as soon as Move is true.
    for (const Case c :
         {Case{"its only use leads here", "", "Idle"},
          Case{"Get also uses it", R"(, {"from": "Get", "to": "Walk", "conditions": [["Hit"], ["Move", "==", true]]})",
               "Walk"}}) {
        SCOPED_TRACE(c.name);
        journal.clear();
        scene.clear();
        root = nullptr;
        engine::animation_library().clear();
        hero(std::string(R"([{"from": "any_state", "to": "Get", "conditions": [["Hit"]]},
                             {"from": "Get", "to": "Idle", "exit_time": 1.0})") +
             c.more_transitions + "]");
        engine::Animator* a = make_thing("hero");
        a->set_trigger("Hit");
        frame(0.25);
        ASSERT_EQ(a->current_state(), "Get");
        a->set_trigger("Hit");
        frame(0.25);
        // Set one frame after the second Hit, so that in the second case the trigger has to
        // survive a frame in which Get's transition could not yet be taken.
        a->set_bool("Move", true);
        frame(1);
        // The first of these two frames leaves Get by its exit time; the second is where a
        // leftover Hit would send the machine back.
        frame(0.25);
        frame(0.25);
        EXPECT_EQ(a->current_state(), c.last_state);
        int entries = 0;
        for (const std::string& j : journal) entries += j == "get";
        EXPECT_EQ(entries, 1) << "Get played once";
    }
}

// The starting look of a switchable thing: a trigger for the default state set before the first
// frame must not cut a later clip short by firing from it.
TEST_F(AnimatorTest, ATriggerForTheDefaultStateSetBeforeTheFirstFrameIsGoneOnceThere) {
    clip("idle", R"({"length": 1})");
    clip("get", R"({"length": 1, "wrap": "once", "events": [{"time": 0, "call": "Mark", "string": "get"}]})");
    // Rest is listed before Get and both start from any state, so a Rest still waiting would be
    // taken first and pull the machine out of Get. No "default_state" is given; the test relies on
    // the first state, Idle, being the start.
    controller("look", R"({
        "parameters": [{"name": "Rest", "type": "trigger"}, {"name": "Get", "type": "trigger"}],
        "states": [{"name": "Idle", "clip": "idle"}, {"name": "Get", "clip": "get"}],
        "transitions": [{"from": "any_state", "to": "Idle", "conditions": [["Rest"]]},
                        {"from": "any_state", "to": "Get", "conditions": [["Get"]]}]})");
    engine::Animator* a = make_thing("look");
    a->set_trigger("Rest");
    frame(0.25);
    ASSERT_EQ(a->current_state(), "Idle");
    a->set_trigger("Get");
    // Two frames are needed: the first enters Get, and the second is where a leftover Rest would
    // end it.
    frame(0.25);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Get") << "the starting look's trigger was still waiting";
    a->set_trigger("Rest");
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle") << "set elsewhere, it goes where it leads";
}

TEST_F(AnimatorTest, ConditionsOnIntsAndFloats) {
    struct Case {
        const char* condition;
        int n;
        float f;
        bool fires;
    };
    // Each operator is tried with a value that meets it and one that just fails; for the
    // comparisons that is the limit itself, so 3 is neither above nor below 3. The float values
    // 0.25, 0.5 and 0.75 are exact in binary, so the limit is hit without rounding.
    const Case cases[] = {
        {R"(["N", "==", 3])", 3, 0, true},      {R"(["N", "==", 3])", 4, 0, false},
        {R"(["N", "!=", 3])", 4, 0, true},      {R"(["N", "!=", 3])", 3, 0, false},
        {R"(["N", ">", 3])", 4, 0, true},       {R"(["N", ">", 3])", 3, 0, false},
        {R"(["N", "<", 3])", 2, 0, true},       {R"(["N", "<", 3])", 3, 0, false},
        {R"(["F", ">", 0.5])", 0, 0.75f, true}, {R"(["F", ">", 0.5])", 0, 0.5f, false},
        {R"(["F", "<", 0.5])", 0, 0.25f, true}, {R"(["F", "<", 0.5])", 0, 0.5f, false},
    };
    for (const Case& c : cases) {
        scene.clear();
        root = nullptr;
        engine::animation_library().clear();
        // Two conditions: both must hold.
        hero(std::string(R"([{"from": "Idle", "to": "Walk", "conditions": [)") + c.condition +
             R"(, ["Move", "==", true]]}])");
        engine::Animator* a = make_thing("hero");
        a->set_integer("N", c.n);
        a->set_float("F", c.f);
        a->set_bool("Move", true);
        frame(0.1f);
        EXPECT_EQ(a->current_state(), c.fires ? "Walk" : "Idle")
            << c.condition << " n=" << c.n << " f=" << c.f;
        EXPECT_EQ(a->get_integer("N"), c.n);
        EXPECT_FLOAT_EQ(a->get_float("F"), c.f);
        // A case that fired is now in Walk, which has no way back, so the check with Move false
        // applies just to those still in Idle.
        if (c.fires) continue;
        a->set_bool("Move", false);
        frame(0.1f);
        EXPECT_EQ(a->current_state(), "Idle");
    }
}

// Walk plays 0.25 s, stands still through two frames of 0.5 s, then plays another 0.25 s to reach
// x = 0.5. Disabling keeps the state, the clip time and the parameters, unlike switching the
// object off.
TEST_F(AnimatorTest, DisablingFreezesAndEnablingResumes) {
    hero("[]");
    engine::Animator* a = make_thing("hero");
    a->play("Walk");
    frame(0.25);
    a->set_enabled(false);
    a->set_bool("Move", true);
    frame(0.5);
    frame(0.5);
    EXPECT_FLOAT_EQ(a->object().local_position().x, 0.25f);
    EXPECT_EQ(a->current_state(), "Walk");
    a->set_enabled(true);
    EXPECT_TRUE(a->get_bool("Move")) << "parameters are kept while frozen";
    frame(0.25);
    EXPECT_FLOAT_EQ(a->object().local_position().x, 0.5f);
    EXPECT_EQ(journal, (Journal{"walk"})) << "resuming does not restart the clip";
}

// Switching the object off and on discards the state and the parameter values. N returns to its
// declared default of 2, not to 0, and this can be read before the next frame.
TEST_F(AnimatorTest, ReactivatingTheObjectRestartsFromTheDefaultState) {
    hero(R"([{"from": "Idle", "to": "Walk", "conditions": [["Move", "==", true]]}])");
    engine::Animator* a = make_thing("hero");
    a->set_bool("Move", true);
    a->set_integer("N", 9);
    frame(0.5);
    ASSERT_EQ(a->current_state(), "Walk");
    a->object().set_active(false);
    frame(0.5);
    a->object().set_active(true);
    EXPECT_FALSE(a->get_bool("Move"));
    EXPECT_EQ(a->get_integer("N"), 2);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle");
    EXPECT_EQ(journal, (Journal{"walk", "idle"}));

    // A parent going inactive counts the same.
    a->set_bool("Move", true);
    frame(0.25);
    // No frame runs between the two calls, so the restart comes from the switching itself. Had
    // Move stayed true, the next frame would have gone to Walk.
    root->set_active(false);
    root->set_active(true);
    frame(0.25);
    EXPECT_EQ(a->current_state(), "Idle");
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTheGameIsPaused) {
    hero("[]");
    engine::Animator* game = make_thing("hero", "Game");
    engine::Animator* menu = make_thing("hero", "Menu");
    menu->unscaled_time = true;
    game->play("Walk");
    menu->play("Walk");
    // At scale 0 scaled time stands still, so "Game" stays at x = 0 while "Menu" gets the two real
    // frames of 0.25 s.
    engine::time::set_scale(0);
    frame(0.25);
    frame(0.25);
    EXPECT_FLOAT_EQ(game->object().local_position().x, 0);
    EXPECT_FLOAT_EQ(menu->object().local_position().x, 0.5f);
    // The scale belongs to engine::time and not to the animators, so it is put back for whatever
    // runs next.
    engine::time::set_scale(1);
}

TEST_F(AnimatorTest, UnknownNamesLogOneWarningNamingTheObjectAndDoNothing) {
    hero("[]");
    engine::Animator* a = make_thing("hero");
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    // A parameter used as the wrong type counts as unknown: setting the bool Move as an integer
    // warns, and the check after the loop shows that its value did not change. Reading an unknown
    // integer gives 0.
    const Case cases[] = {
        {"Nope", [a] { a->set_bool("Nope", true); }},
        {"Nope", [a] { a->set_trigger("Nope"); }},
        {"Nope", [a] { EXPECT_EQ(a->get_integer("Nope"), 0); }},
        {"Move", [a] { a->set_integer("Move", 1); }},  // a bool, not an int
        {"Jump", [a] { a->play("Jump"); }},
    };
    for (const Case& c : cases) {
        // Emptied before each call, so that the count of 1 covers the warning of this call alone.
        engine::log::clear_capture();
        c.call();
        // ASSERT, because the lines below read the first entry.
        ASSERT_EQ(engine::log::captured().size(), 1u) << c.name;
        const std::string& line = engine::log::captured()[0].text;
        EXPECT_EQ(engine::log::captured()[0].level, engine::log::Level::warning);
        EXPECT_NE(line.find("Root/Thing"), std::string::npos) << line;
        EXPECT_NE(line.find(std::string("\"") + c.name + "\""), std::string::npos) << line;
    }
    EXPECT_FALSE(a->get_bool("Move"));
}

// The copy is taken while the source is in Walk with Move set. It keeps the controller's name but
// neither the state nor the parameter value, so its first frame stays in Idle.
TEST_F(AnimatorTest, CopiesStartFromTheDefaultState) {
    hero(R"([{"from": "Idle", "to": "Walk", "conditions": [["Move", "==", true]]}])");
    engine::Animator* a = make_thing("hero");
    a->set_bool("Move", true);
    frame(0.5);
    engine::Object* copy = scene.instantiate(&a->object());
    auto* b = copy->get_component<engine::Animator>();
    EXPECT_EQ(b->controller, "hero");
    EXPECT_FALSE(b->get_bool("Move"));
    frame(0.25);
    EXPECT_EQ(b->current_state(), "Idle");
}

class Curves : public AnimationFixture {
protected:
    void SetUp() override {
        AnimationFixture::SetUp();
        // The sprites have to be known before make_thing(), because link() refuses a clip that
        // names an unknown one.
        for (const char* n : {"fx:0", "fx:1"}) {
            engine::Sprite s;
            s.name = n;
            engine::assets().add_sprite(s);
        }
        clip("show", R"({"length": 1, "wrap": "once", "curves": [
            {"property": "position_x", "keys": [[0, 0], [0.5, 2], [1, -2]]},
            {"property": "rotation", "keys": [[0.25, 90], [0.75, 180]]},
            {"path": "Kid", "property": "scale_y", "keys": [[0, 1], [1, 3]]},
            {"path": "Kid", "property": "sprite", "keys": [[0, "fx:0"], [0.5, "fx:1"]]},
            {"path": "Kid", "property": "color_a", "keys": [[0, 0], [1, 1]]},
            {"path": "Kid/Light", "property": "active", "keys": [[0, false], [0.5, true]]},
            {"path": "Kid", "property": "enabled", "component": "Bystander", "keys": [[0, true], [0.75, false]]}]})");
        solo("show");
        animator = make_thing("solo");
        // The children are added after the animator was activated but before any frame has run,
        // and the curves still find them by their paths.
        engine::Object* kid = scene.create_object("Kid", &animator->object());
        kid->add_component<engine::SpriteRenderer>();
        kid->add_component<Bystander>();
        scene.create_object("Light", kid);
    }
    engine::Animator* animator = nullptr;
};

TEST_F(Curves, SampledAtKeyTimesAndBetween) {
    struct Case {
        float at;
        float x, rotation, scale_y, alpha;
        const char* sprite;
        bool light, bystander;
    };
    // Numbers are blended in a straight line between keys and held outside them. At 0.625, x is a
    // quarter of the way from 2 to -2, which gives 1; rotation is three quarters of the way from
    // 90 to 180, which gives 157.5; scale_y is 1 + 2 * 0.625 = 2.25. At time 0 rotation already
    // has its first key's 90. Sprites and switches do not blend: they change exactly at their key,
    // so at 0.5 the sprite is "fx:1".
    const Case cases[] = {
        {0, 0, 90, 1, 0, "fx:0", false, true},
        {0.25f, 1, 90, 1.5f, 0.25f, "fx:0", false, true},
        {0.5f, 2, 135, 2, 0.5f, "fx:1", true, true},
        {0.625f, 1, 157.5f, 2.25f, 0.625f, "fx:1", true, true},
        {0.75f, 0, 180, 2.5f, 0.75f, "fx:1", true, false},
        {1, -2, 180, 3, 1, "fx:1", true, false},
        {5, -2, 180, 3, 1, "fx:1", true, false},  // a once clip holds its end
    };
    engine::Object& thing = animator->object();
    engine::Object* kid = thing.find_child("Kid");
    for (const Case& c : cases) {
        // Playing the current state again restarts its clip, so the frame below lands exactly on
        // c.at instead of adding to the previous case. The first case shows that a frame of length
        // 0 still applies the curves.
        animator->play("Main");
        frame(c.at);
        EXPECT_FLOAT_EQ(thing.local_position().x, c.x) << c.at;
        EXPECT_FLOAT_EQ(thing.local_rotation(), c.rotation) << c.at;
        EXPECT_FLOAT_EQ(kid->local_scale().y, c.scale_y) << c.at;
        EXPECT_FLOAT_EQ(kid->local_scale().x, 1) << "other axes are left alone";
        auto* r = kid->get_component<engine::SpriteRenderer>();
        EXPECT_FLOAT_EQ(r->color.a, c.alpha) << c.at;
        EXPECT_FLOAT_EQ(r->color.r, 1);
        ASSERT_NE(r->sprite, nullptr);
        EXPECT_EQ(r->sprite->name, c.sprite) << c.at;
        EXPECT_EQ(kid->find_child("Light")->active_self(), c.light) << c.at;
        EXPECT_EQ(kid->get_component<Bystander>()->enabled(), c.bystander) << c.at;
    }
}

}  // namespace
}  // namespace animation_test
