// Trigger contacts: one enter and one leave per change of overlap, contacts ended by disabling or
// destroying, and callbacks that change the world while reports are delivered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "area_test_support.h"

namespace {

using area_test::AreaScene;
using area_test::Recorder;
using engine::Object;
using Journal = std::vector<std::string>;

// Scenes of overlapping areas are stepped with frame(), and the enter and leave lines their
// recorders write are compared with exact lists. A change to an area or object shows up in the
// reports of the next step, so the cases change something, step, then drain the journal with
// take(). Within a step the leaves come before the enters, and pairs are reported in the order
// their areas joined, the earlier side hearing first. Several cases check contact_count() as well,
// since a contact left behind need not write any line.
class TriggerContacts : public testing::Test, public AreaScene {};

TEST_F(TriggerContacts, MovingThroughAnAreaEntersOnceAndLeavesOnce) {
    Object* wall = box("Wall", {0, 0});
    wall->set_tag("Hazard");
    // The odd start keeps the positions off the exact edge: the mover steps from -0.82 to -0.72
    // and from 0.68 to 0.78, so float rounding can't shift the frame in which the contact begins
    // or ends.
    Object* mover = circle("Mover", {-3.02f, 0}, 0.25f);
    mover->set_tag("Player");

    std::string tag_seen;
    // The contact handed to the mover describes the other side, so the tag seen is the wall's.
    mover->get_component<Recorder>()->on_enter = [&](const engine::Contact& c) { tag_seen = c.tag; };
    // -1 stands for not seen yet; the checks in the loop use it to fail on a repeated enter or
    // leave.
    int enter_frame = -1, leave_frame = -1;
    for (int f = 0; f < 60; ++f) {
        mover->translate({0.1f, 0, 0});
        frame();
        for (const std::string& line : take()) {
            if (line == "Wall:enter:Mover") {
                EXPECT_EQ(enter_frame, -1) << "second enter";
                enter_frame = f;
            } else if (line == "Wall:leave:Mover") {
                EXPECT_EQ(leave_frame, -1) << "second leave";
                leave_frame = f;
            } else if (line != "Mover:enter:Wall" && line != "Mover:leave:Wall") {
                // The mover's own mirrored lines are let through uncounted; anything else fails.
                ADD_FAILURE() << line;
            }
        }
    }
    // The mover is at -3.02 + 0.1 * (frame + 1); the two touch while |x| < 0.75.
    EXPECT_EQ(enter_frame, 22);
    // Frame 37 puts the mover at 0.78, its first position past 0.75; frame 22 puts it at -0.72,
    // the first one inside.
    EXPECT_EQ(leave_frame, 37);
    EXPECT_EQ(tag_seen, "Hazard");
    EXPECT_EQ(engine::area_world().contact_count(), 0u);
}

TEST_F(TriggerContacts, BothSidesHearOfEachChangeInOrderOfJoining) {
    box("A", {0, 0});
    Object* mover = box("M", {0.5f, 0});
    box("B", {3, 0});
    frame();
    EXPECT_EQ(take(), (Journal{"A:enter:M", "M:enter:A"}));

    // Leaving one and entering another in the same frame: the leave comes first.
    mover->set_position({2.5f, 0});
    frame();
    // After the move M is 2.5 from A and 0.5 from B. M hears of B before B hears of M because M
    // joined earlier; against A it comes second for the same reason.
    EXPECT_EQ(take(), (Journal{"A:leave:M", "M:leave:A", "M:enter:B", "B:enter:M"}));
    frame();
    EXPECT_TRUE(take().empty()) << "a lasting overlap is reported only once";
}

TEST_F(TriggerContacts, AreasOfOneObjectAndNonTriggersMakeNoContacts) {
    Object* a = box("A", {0, 0});
    // Lies over the box of the same object, and a pair within one object is skipped.
    a->add_component<engine::CircleArea>();
    // Overlaps A at 0.2 away, but one side that isn't a trigger is enough to rule the pair out.
    make<engine::BoxArea>("Solid", {0.2f, 0}, [](engine::BoxArea& b) { b.set_trigger(false); });
    frame();
    EXPECT_TRUE(take().empty());
}

struct EndCase {
    const char* name;
    std::function<void(Object*)> end;
    // True when just the area stops taking part and its object stays live to hear the leave; false
    // when the object itself is inactive or gone.
    bool own_side_hears;
};

class EndingAContact : public TriggerContacts, public testing::WithParamInterface<EndCase> {};

TEST_P(EndingAContact, GivesTheOtherSideALeaveAtTheNextStep) {
    Object* stay = box("Stay", {0, 0});
    Object* gone = box("Gone", {0.5f, 0});
    frame();
    take();

    GetParam().end(gone);
    EXPECT_TRUE(take().empty()) << "nothing before the step";
    frame();
    // Stay joined first, so its line leads, and it hears the leave however the other side ended.
    Journal expected{"Stay:leave:Gone"};
    if (GetParam().own_side_hears) expected.push_back("Gone:leave:Stay");
    EXPECT_EQ(take(), expected);
    // A second step shows that the ended contact isn't reported again.
    frame();
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(engine::area_world().contact_count(), 0u);
    (void)stay;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, EndingAContact,
    testing::Values(EndCase{"AreaDisabled",
                            [](Object* o) { o->get_component<engine::BoxArea>()->set_enabled(false); }, true},
                    EndCase{"NoLongerTrigger",
                            [](Object* o) { o->get_component<engine::BoxArea>()->set_trigger(false); }, true},
                    EndCase{"AreaRemoved",
                            [](Object* o) { o->remove_component(o->get_component<engine::BoxArea>()); },
                            true},
                    EndCase{"ObjectDeactivated", [](Object* o) { o->set_active(false); }, false},
                    EndCase{"ParentDeactivated",
                            [](Object* o) {
                                // The object's own active flag isn't touched; it goes inactive
                                // through its new parent.
                                Object* parent = o->scene().create_object("Parent");
                                o->set_parent(parent);
                                parent->set_active(false);
                            },
                            false},
                    EndCase{"ObjectDestroyed", [](Object* o) { o->scene().destroy(o); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Two areas whose objects have nothing listening to trigger contacts are never tested against each
// other; one listener on either side is enough. A listener that arrives on an object already in
// place takes the overlap as begun before it came: no enter, but the leave when it ends.
TEST_F(TriggerContacts, OnlyPairsWithAListenerMakeContacts) {
    auto bare = [&](const std::string& name, engine::Vec3 at) {
        // Created inactive and switched on once its place and area are set, so the area starts out
        // where it belongs. Unlike box(), this adds no recorder.
        Object* o = scene.create_object(name, nullptr, false);
        o->set_local_position(at);
        o->add_component<engine::BoxArea>();
        o->set_active(true);
        return o;
    };
    Object* p = bare("P", {0, 0});
    bare("Q", {0.5f, 0});
    frame();
    EXPECT_EQ(engine::area_world().contact_count(), 0u);
    box("L", {0.25f, 0.5f});
    frame();
    EXPECT_EQ(take(), (Journal{"L:enter:P", "L:enter:Q"}));
    // These are L with P and L with Q. P and Q overlap too, but neither of them listens yet.
    EXPECT_EQ(engine::area_world().contact_count(), 2u);

    auto* late = p->add_component<Recorder>();
    late->label = "P";
    late->journal = &journal;
    frame();
    EXPECT_EQ(take(), Journal{}) << "P was there before it listened";
    // The pair of P and Q is now counted as well, though its start was not reported.
    EXPECT_EQ(engine::area_world().contact_count(), 3u);
    p->set_position({5, 0});
    frame();
    // Moving P ends its contacts with Q and with L. Q has no recorder, so three lines come and not
    // four.
    EXPECT_EQ(take(), (Journal{"P:leave:Q", "P:leave:L", "L:leave:P"}));
}

TEST_F(TriggerContacts, LeaveOfADestroyedObjectStillNamesIt) {
    Object* stay = box("Stay", {0, 0});
    Object* gone = box("Gone", {0.5f, 0});
    frame();
    // A copy kept outside the callback, because it is read after the callback has returned and the
    // object is gone.
    engine::Contact left;
    struct Keeper : Recorder {
        engine::Contact* out = nullptr;
        void on_trigger_leave(const engine::Contact& c) override { *out = c; }
    };
    engine::register_class<Keeper>("AreaKeeper");
    // Added after the contact began, and it still hears the end.
    stay->add_component<Keeper>()->out = &left;
    // Both are changed after the contact began, so neither new value may appear in the leave.
    gone->set_name("Renamed");
    gone->set_tag("Late");
    scene.destroy(gone);
    frame();
    EXPECT_EQ(left.name, "Gone") << "name and tag from when the contact began";
    EXPECT_EQ(left.tag, "Untagged");
    // The reference to the other object is empty by then, which leaves the stored name and tag to
    // go by.
    EXPECT_FALSE(left.other);
}

TEST_F(TriggerContacts, ReenablingStartsAFreshContact) {
    box("Stay", {0, 0});
    Object* blink = box("Blink", {0.5f, 0});
    frame();
    take();
    auto* area = blink->get_component<engine::BoxArea>();
    // Off and on between two steps leaves the scene looking unchanged, yet the old contact must
    // end and a new one begin.
    area->set_enabled(false);
    area->set_enabled(true);
    frame();
    EXPECT_EQ(take(),
              (Journal{"Stay:leave:Blink", "Blink:leave:Stay", "Stay:enter:Blink", "Blink:enter:Stay"}));
}

TEST_F(TriggerContacts, CallbackDestroyingAnotherObjectSkipsItsReports) {
    Object* a = box("A", {0, 0});
    Object* b = box("B", {0.2f, 0});
    box("C", {0.4f, 0});
    a->get_component<Recorder>()->on_enter = [&](const engine::Contact& c) {
        // Runs inside the first report of the step, while the pairs A with C and B with C are
        // still to be delivered.
        if (c.name == "B") scene.destroy(b);
    };
    frame();
    // B died inside A's first callback: B hears nothing, and C is not told of an object already gone.
    EXPECT_EQ(take(), (Journal{"A:enter:B", "A:enter:C", "C:enter:A"}));
    frame();
    // B is gone and can't hear its own leave, and C was not told that B entered, so it gets no
    // leave either.
    EXPECT_EQ(take(), (Journal{"A:leave:B"})) << "every leave matches an enter that was heard";
    EXPECT_EQ(engine::area_world().contact_count(), 1u);
}

TEST_F(TriggerContacts, AreasMadeOrMovedInCallbacksCountFromTheNextStep) {
    Object* a = box("A", {0, 0});
    Object* far = box("Far", {10, 0});
    box("B", {0.5f, 0});
    bool spawned = false;
    a->get_component<Recorder>()->on_enter = [&](const engine::Contact&) {
        // Far and New each cause another enter on A in the next step; without the flag each of
        // those would spawn one more box.
        if (spawned) return;
        spawned = true;
        box("New", {-0.6f, 0});
        far->set_position({-0.2f, 0});
    };
    frame();
    EXPECT_EQ(take(), (Journal{"A:enter:B", "B:enter:A"}));
    frame();
    // New at -0.6 and B at 0.5 are 1.1 apart, more than the box width of 1, so they make no lines.
    // A and B still overlap and aren't reported again.
    Journal next = take();
    // A joined first, then Far, B, New.
    EXPECT_EQ(next, (Journal{"A:enter:Far", "Far:enter:A", "A:enter:New", "New:enter:A", "Far:enter:B",
                             "B:enter:Far", "Far:enter:New", "New:enter:Far"}));
}

TEST_F(TriggerContacts, CallbackDisablingItsOwnAreaEndsTheContactNextStep) {
    Object* a = box("A", {0, 0});
    box("B", {0.5f, 0});
    a->get_component<Recorder>()->on_enter = [&](const engine::Contact&) {
        // B still hears its enter in this step: disabling the area doesn't cut short the report in
        // progress.
        a->get_component<engine::BoxArea>()->set_enabled(false);
    };
    frame();
    EXPECT_EQ(take(), (Journal{"A:enter:B", "B:enter:A"}));
    frame();
    // A's object is still active, so both sides hear the leave.
    EXPECT_EQ(take(), (Journal{"A:leave:B", "B:leave:A"}));
}

TEST_F(TriggerContacts, DisabledBehavioursHearNothingButTheirNeighboursDo) {
    Object* a = box("A", {0, 0});
    box("B", {0.5f, 0});
    auto* second = a->add_component<Recorder>();
    second->label = "A2";
    second->journal = &journal;
    // Silences this one component; A2 on the same object still hears, and so does B.
    a->get_component<Recorder>()->set_enabled(false);
    frame();
    EXPECT_EQ(take(), (Journal{"A2:enter:B", "B:enter:A"}));
}

}  // namespace

namespace area_test {
namespace {

// Still areas are not tested again each step: whatever changes one of them (its outline, its
// parent's placement, its trigger flag), even with no other area moving, must still be heard, and a
// change noticed by a press between frames must not be lost to the step.
TEST(StillAreas, KeepTheirContactsUntilSomethingAboutOneOfThemChanges) {
    struct Case {
        const char* what;
        std::function<void(AreaScene&)> change;
        std::vector<std::string> heard;
    };
    // Looks B up by name at the time of the call, since each case runs in a scene of its own.
    const auto b_of = [](AreaScene& s) { return s.scene.find("B")->get_component<engine::BoxArea>(); };
    // At the start A spans -0.5 to 0.5, B 0.4 to 1.4 and C 2.5 to 3.5. Shrunk to 0.1, B begins at
    // 0.85 and loses A. Grown to 5.4, C begins at 0.3 and reaches both A and B. Moving Shelf
    // carries B up by 5 without B's own local position changing.
    const Case cases[] = {
        {"nothing", [](AreaScene&) {}, {}},
        {"an outline shrunk by code", [b_of](AreaScene& s) { b_of(s)->set_size({0.1f, 0.1f}); },
         {"A:leave:B", "B:leave:A"}},
        {"an outline grown to reach another",
         [](AreaScene& s) { s.scene.find("C")->get_component<engine::BoxArea>()->set_size({5.4f, 1}); },
         {"A:enter:C", "C:enter:A", "B:enter:C", "C:enter:B"}},
        {"the trigger flag cleared", [b_of](AreaScene& s) { b_of(s)->set_trigger(false); },
         {"A:leave:B", "B:leave:A"}},
        {"the parent moved", [](AreaScene& s) { s.scene.find("Shelf")->set_local_position({0, 5, 0}); },
         {"A:leave:B", "B:leave:A"}},
        {"moved, then a press before the step",
         [](AreaScene& s) {
             // C now spans -1.3 to -0.3: it meets A and stays clear of B.
             s.scene.find("C")->set_local_position({-0.8f, 0, 0});
             // The query may already bring the areas up to date between frames; the step must
             // still notice that C moved.
             engine::PointerRouter::object_at({-0.8f, 0});
         },
         {"A:enter:C", "C:enter:A"}},
        {"a polygon given new points",
         [](AreaScene& s) {
             // The points are local and P stands at x = 10, so the triangle now lies at 2.8 to
             // 3.2, inside C.
             s.scene.find("P")->get_component<engine::PolygonArea>()->set_points({{-7.2f, -0.5f}, {-6.8f, -0.5f}, {-7, 0.5f}});
         },
         {"C:enter:P", "P:enter:C"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AreaScene s;
        s.box("A", {0, 0, 0});
        engine::Object* shelf = s.scene.create_object("Shelf");
        s.box("B", {0.9f, 0, 0})->set_parent(shelf);
        s.box("C", {3, 0, 0});
        s.make<engine::PolygonArea>("P", {10, 0, 0}, [](engine::PolygonArea& p) {
            p.set_points({{-0.5f, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}});
        });
        s.frame();
        EXPECT_EQ(s.take(), (std::vector<std::string>{"A:enter:B", "B:enter:A"}));
        // A step with nothing changed, so the areas are at rest before the change is made.
        s.frame();
        c.change(s);
        s.frame();
        EXPECT_EQ(s.take(), c.heard);
        s.frame();
        EXPECT_EQ(s.take(), std::vector<std::string>{}) << "a still contact is heard once";
    }
}

}  // namespace
}  // namespace area_test
