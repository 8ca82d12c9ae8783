// Pointer routing: which object takes a press, where the release goes, and enter / leave while the
// pointer is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "area_test_support.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/core/time.h"

namespace {

using area_test::AreaScene;
using engine::Object;
using engine::PointerPhase;
using engine::Vec2;
using engine::WorldPointerEvent;
using Journal = std::vector<std::string>;

// Scripts of press, move and release events are run through the engine's pointer router, and the
// results are checked in two ways: by the journal that recorders on the objects write, and by the
// router's own state. A case places objects, passes events to frame(), then drains the journal
// with take(), so a later check sees just what came after the last drain. The pressed object and
// the hovered object are followed separately: the press fixes the first, while the second changes
// with the pointer as long as it is down. When the pointer goes up, the first gets the release and
// the second a leave.
WorldPointerEvent press(Vec2 p) {
    return {PointerPhase::press, p};
}
WorldPointerEvent move(Vec2 p) {
    return {PointerPhase::move, p};
}
WorldPointerEvent release(Vec2 p) {
    return {PointerPhase::release, p};
}

// Takes the scene, its helpers and the journal from AreaScene, and hides its take() with one that
// drops the trigger lines.
class PointerRouting : public testing::Test, public AreaScene {
protected:
    // The pointer's hooks only: overlapping click areas also make trigger contacts.
    Journal take() {
        Journal out;
        // The base take() is named in full because the one here hides it; an unqualified call
        // would recurse.
        for (std::string& line : AreaScene::take()) {
            // The colons on both sides matter: a trigger line reads "Wall:enter:Mover", while
            // "A:pointer_enter" has an underscore before the word and passes the filter.
            if (line.find(":enter:") == std::string::npos && line.find(":leave:") == std::string::npos)
                out.push_back(std::move(line));
        }
        return out;
    }
    // The router belongs to the engine and not to the fixture, so press_count() is compared with
    // an earlier reading instead of a fixed number.
    engine::PointerRouter& router = engine::pointer_router();
};

// Two overlapping click areas; the case says how each is placed and drawn.
struct Look {
    float z = 0;
    const char* layer = nullptr;  // nullptr: no sprite renderer
    int order = 0;
};

struct NearestCase {
    // Becomes part of the test's name, so gtest needs it unique and free of spaces.
    const char* name;
    Look first, second;  // first joins the area world first
    const char* winner;
};

class NearestUnderPointer : public PointerRouting, public testing::WithParamInterface<NearestCase> {};

TEST_P(NearestUnderPointer, TakesThePress) {
    // Later in this list ranks higher: Mental over Props over Default.
    engine::set_sorting_layers({"Default", "Props", "Mental"});
    // First is made before Second, which gives the joining order that the tie case depends on.
    for (auto [name, look] : {std::pair{"First", GetParam().first}, std::pair{"Second", GetParam().second}}) {
        Object* o = box(name, {0, 0, look.z});
        if (look.layer) {
            auto* sprite = o->add_component<engine::SpriteRenderer>();
            sprite->sorting_layer = look.layer;
            sprite->order = look.order;
        }
    }
    frame({press({0.1f, 0.1f})});
    ASSERT_NE(router.pressed_object(), nullptr);
    EXPECT_EQ(router.pressed_object()->name(), GetParam().winner);
    // The loser must have no line at all: the press reaches one object, not everything under the
    // point.
    EXPECT_EQ(take(), (Journal{std::string(GetParam().winner) + ":pointer_enter",
                               std::string(GetParam().winner) + ":press"}));
}

// Layer is compared first, then order within the layer, then the smaller z, and last the later
// joining. In LayerBeatsOrder, Props at order 0 beats Default at order 50. In
// NoSpriteCountsAsDefault, First's order 1 beats the 0 that a missing sprite stands for; were the
// two equal, the tie would go to Second. UnknownLayerCountsAsFirst turns on the same 1 against 0,
// with Nowhere ranked as Default.
INSTANTIATE_TEST_SUITE_P(
    Order, NearestUnderPointer,
    testing::Values(NearestCase{"SmallerZWins", {-1}, {0}, "First"},
                    NearestCase{"LaterLayerBeatsSmallerZ", {-1, "Default"}, {0, "Mental"}, "Second"},
                    NearestCase{"HigherOrderBeatsSmallerZ", {-1, "Props", 1}, {0, "Props", 2}, "Second"},
                    NearestCase{"LaterLayerWins", {0, "Mental"}, {0, "Props"}, "First"},
                    NearestCase{"LayerBeatsOrder", {0, "Props", 0}, {0, "Default", 50}, "First"},
                    NearestCase{"HigherOrderWins", {0, "Props", 3}, {0, "Props", 2}, "First"},
                    NearestCase{"NoSpriteCountsAsDefault", {0, "Default", 1}, {0}, "First"},
                    NearestCase{"UnknownLayerCountsAsFirst", {0, "Default", 1}, {0, "Nowhere", 0}, "First"},
                    NearestCase{"TieGoesToTheLaterArea", {0, "Props", 2}, {0, "Props", 2}, "Second"}),
    [](const auto& info) { return std::string(info.param.name); });

// A door draws its leaf on a child: the tap goes by that picture, as drawing does.
TEST_F(PointerRouting, AnAreaWithoutASpriteGoesByTheSpriteBelowIt) {
    engine::set_sorting_layers({"Default", "Mental"});
    // Floor has the smaller z, which wins when nothing else differs, so a press that reaches Door
    // shows the leaf's layer outranking depth.
    box("Floor", {0, 0, -1})->add_component<engine::SpriteRenderer>();
    Object* door = box("Door", {0, 0, 0});
    // Leaf gets a sprite but no area, so it can't be hit itself; it lends its layer to Door.
    Object* leaf = scene.create_object("Leaf", door);
    leaf->add_component<engine::SpriteRenderer>()->sorting_layer = "Mental";
    frame({press({0.1f, 0.1f})});
    ASSERT_NE(router.pressed_object(), nullptr);
    EXPECT_EQ(router.pressed_object()->name(), "Door");
}

TEST_F(PointerRouting, ReleaseGoesToThePressedObjectWhereverThePointerIs) {
    Object* button = box("Button", {0, 0});
    frame({press({0, 0})});
    EXPECT_EQ(router.pressed_object(), button);
    // Leaving the button ends the hover but not the press, so the leave is journalled here, one
    // frame before the release.
    frame({move({5, 5})});
    frame({release({5, 5})});
    EXPECT_EQ(take(),
              (Journal{"Button:pointer_enter", "Button:press", "Button:pointer_leave", "Button:release"}));
    EXPECT_EQ(router.pressed_object(), nullptr);
    EXPECT_FALSE(router.is_down());
}

TEST_F(PointerRouting, TapOnAnObject) {
    box("Button", {0, 0});
    // Both events fall in one frame and must be handled in order. The release point is still
    // inside the box; the leave comes because the pointer goes up, after the release is delivered.
    frame({press({0, 0}), release({0.1f, 0})});
    EXPECT_EQ(take(),
              (Journal{"Button:pointer_enter", "Button:press", "Button:release", "Button:pointer_leave"}));
}

TEST_F(PointerRouting, EnterAndLeaveFollowThePointerWhileItIsDown) {
    box("A", {0, 0});
    box("B", {3, 0});
    // The boxes are 1 wide, so A spans -0.5 to 0.5 and B 2.5 to 3.5. The move to 0.2 stays in A
    // and adds no line, 1.5 is in the gap and gives the leave, and 3 enters B.
    frame({press({0, 0}), move({0.2f, 0}), move({1.5f, 0}), move({3, 0})});
    EXPECT_EQ(take(), (Journal{"A:pointer_enter", "A:press", "A:pointer_leave", "B:pointer_enter"}));
    // Hover has passed to B while A still holds the press, so the release below goes to A and B
    // gets just a leave.
    EXPECT_EQ(router.hovered_object()->name(), "B");
    frame({move({3.2f, 0}), release({3.1f, 0})});
    EXPECT_EQ(take(), (Journal{"A:release", "B:pointer_leave"}));
    // With the pointer up, passing over objects reaches nobody.
    frame({move({0, 0}), move({3, 0})});
    EXPECT_TRUE(take().empty());
}

TEST_F(PointerRouting, PressOnNothingPressesNobodyButStillTracksTheDrag) {
    box("A", {0, 0});
    frame({press({-5, 0})});
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(router.pressed_object(), nullptr);
    // Being down does not depend on having hit something; this is what lets the move below give A
    // an enter.
    EXPECT_TRUE(router.is_down());
    frame({move({0, 0}), release({0, 0})});
    EXPECT_EQ(take(), (Journal{"A:pointer_enter", "A:pointer_leave"})) << "no release without a press";
}

// A long press the game takes for itself: the held object hears it leave but gets no release, and
// the pointer counts as up until the next press, which is routed as usual.
TEST_F(PointerRouting, ACancelledPressGetsNoReleaseAndTheNextPressIsNew) {
    box("A", {0, 0});
    frame({press({0.1f, 0})});
    // Read as a baseline that already includes the press about to be cancelled.
    const unsigned first = router.press_count();
    frame({move({0.2f, 0.1f})});
    // The press point stays where the press landed, while point() follows the move.
    EXPECT_EQ(router.press_point(), (Vec2{0.1f, 0}));
    EXPECT_EQ(router.point(), (Vec2{0.2f, 0.1f}));
    take();
    // Called outside a frame, and the leave is in the journal at once, without waiting for a step.
    router.cancel_press();
    EXPECT_EQ(take(), (Journal{"A:pointer_leave"}));
    EXPECT_FALSE(router.is_down());
    EXPECT_EQ(router.pressed_object(), nullptr);
    frame({move({0, 0}), release({0, 0})});
    EXPECT_TRUE(take().empty()) << "the lifted finger of a cancelled press reaches nobody";
    router.cancel_press();
    EXPECT_TRUE(take().empty()) << "nothing to cancel while up";
    frame({press({0, 0}), release({0, 0})});
    // One more and not two: neither the cancel nor the stray release counts as a press.
    EXPECT_EQ(router.press_count(), first + 1);
    EXPECT_EQ(take(), (Journal{"A:pointer_enter", "A:press", "A:release", "A:pointer_leave"}));
}

TEST_F(PointerRouting, PressedObjectTakenAwayBeforeReleaseGetsNoRelease) {
    struct Case {
        const char* name;
        std::function<void(Object*)> take_away;
    };
    const Case cases[] = {
        {"destroyed", [&](Object* o) { scene.destroy(o); }},
        {"deactivated", [](Object* o) { o->set_active(false); }},
        {"deactivated and back",
         [&](Object* o) {
             // The frame in between gives the router a step while the button is inactive. Coming
             // back afterwards must not win the press back.
             o->set_active(false);
             frame();
             o->set_active(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* button = box("Button", {0, 0});
        Object* other = box("Other", {3, 0});
        const engine::ObjectRef button_ref = button->ref(), other_ref = other->ref();
        frame({press({0, 0})});
        take();
        c.take_away(button);
        // The pointer ends over Other, so the journal also shows that the orphaned release isn't
        // handed to whatever lies under the pointer.
        frame({move({3, 0}), release({3, 0})});
        // Button gets neither release nor leave, even in the case where it is active again by now.
        EXPECT_EQ(take(), (Journal{"Other:pointer_enter", "Other:pointer_leave"}));
        EXPECT_EQ(router.pressed_object(), nullptr);
        // Some cases destroyed the button already: clean up through handles, not the old pointers.
        scene.destroy(button_ref.get());
        scene.destroy(other_ref.get());
        frame();
        take();
    }
}

TEST_F(PointerRouting, PressOnAnObjectThatIsNotClickableGoesBelow) {
    // At z -5 Glass would win over Floor at z 1 if it took presses.
    make<engine::BoxArea>("Glass", {0, 0, -5}, [](engine::BoxArea& b) { b.set_clickable(false); });
    box("Floor", {0, 0, 1});
    frame({press({0, 0})});
    EXPECT_EQ(router.pressed_object()->name(), "Floor");
}

TEST_F(PointerRouting, EveryLiveBehaviourOfThePressedObjectHearsIt) {
    Object* o = box("A", {0, 0});
    // box() already put a recorder labelled A on the object; these are added beside it.
    auto* second = o->add_component<area_test::Recorder>();
    second->label = "A2";
    second->journal = &journal;
    auto* asleep = o->add_component<area_test::Recorder>();
    asleep->label = "A3";
    asleep->journal = &journal;
    asleep->set_enabled(false);
    frame({press({0, 0})});
    // Each hook goes to both live recorders before the next hook starts: both enters, then both
    // presses.
    EXPECT_EQ(take(), (Journal{"A:pointer_enter", "A2:pointer_enter", "A:press", "A2:press"}));
}

TEST_F(PointerRouting, PressDestroyingItsObjectInEnterSkipsThePress) {
    Object* o = box("A", {0, 0});
    struct Destroyer : area_test::Recorder {
        // Writes no line of its own, so the single enter in the journal comes from the recorder
        // that box() added earlier.
        void on_pointer_enter() override { object().scene().destroy(&object()); }
    };
    engine::register_class<Destroyer>("AreaDestroyer");
    auto* d = o->add_component<Destroyer>();
    d->journal = &journal;
    frame({press({0, 0}), release({0, 0})});
    EXPECT_EQ(take(), (Journal{"A:pointer_enter"}));
}

TEST_F(PointerRouting, WorksWhileTheGameIsPaused) {
    box("Menu", {0, 0});
    engine::time::set_scale(0);
    frame({press({0, 0}), release({0, 0})});
    // The scale is engine-wide, so it is put back for the tests that follow.
    engine::time::set_scale(1);
    EXPECT_EQ(take(), (Journal{"Menu:pointer_enter", "Menu:press", "Menu:release", "Menu:pointer_leave"}));
}

TEST_F(PointerRouting, AreasThatMovedThisFrameAreHitWhereTheyAreNow) {
    Object* o = box("A", {0, 0});
    // Settles the area at the origin, so anything remembered from this step is the old place.
    frame();
    o->set_position({4, 0});
    // Pressed directly, with no frame after the move. x = 4 is far outside the old span of -0.5 to
    // 0.5, so a hit needs the area's current position.
    router.press({4, 0});
    EXPECT_EQ(router.pressed_object(), o);
}

}  // namespace
