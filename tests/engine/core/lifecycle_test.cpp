// Hook order inside copy and activate, destroy semantics, and references in copied trees.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/frame.h"
#include "engine/reflect/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

// Shared by the behaviours and tests below, which compare it whole: a missing, extra or misplaced
// hook fails the test.
std::vector<std::string> journal;

// Writes "label:hook" for each of its hooks. The described fields cover the kinds of reference a
// copy has to redirect: to an object, to a behaviour, and a list of objects.
class Probe : public engine::Behaviour {
public:
    std::string label;
    engine::ObjectRef buddy;
    engine::Ref<Probe> partner;
    std::vector<engine::ObjectRef> crowd;
    static int class_counter;

    static void describe(engine::ClassBuilder<Probe>& c) {
        c.field("label", &Probe::label);
        c.field("buddy", &Probe::buddy);
        c.field("partner", &Probe::partner);
        c.field("crowd", &Probe::crowd);
        c.class_field("class_counter", &Probe::class_counter);
    }
    void note(const char* hook) { journal.push_back(label + ":" + hook); }
    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_disabled() override { note("disabled"); }
    void on_start() override { note("start"); }
    void on_frame() override { note("frame"); }
    void on_destroyed() override { note("destroyed"); }
};
int Probe::class_counter = 7;

class Lifecycle : public testing::Test {
protected:
    // The fixture's scene is built before this runs, so the reset finds it as the current scene.
    // The journal is cleared last, dropping lines from an earlier test or from the reset itself.
    void SetUp() override {
        engine::register_class<Probe>("Probe");
        engine::context().reset();
        journal.clear();
    }
    // The label is set after add_component returns, so a hook run inside that call would see it
    // empty. Tests that check the first hooks add the probe to an inactive object and activate it
    // afterwards.
    Probe* add_probe(engine::Object* o, const std::string& label) {
        auto* p = o->add_component<Probe>();
        p->label = label;
        return p;
    }
    // A template "T" with children "A" (active) and "B" (inactive), a probe on each.
    engine::Object* make_template() {
        engine::Object* t = scene.create_template_object("T");
        engine::Object* a = scene.create_template_object("A", t);
        engine::Object* b = scene.create_template_object("B", t);
        b->set_active(false);
        add_probe(t, "T");
        add_probe(a, "A")->buddy = b;
        add_probe(b, "B");
        return t;
    }
    void frame() { engine::run_frame(scene, {}); }
    engine::Scene scene;
};

// Hooks go parent first, and each object gets created and enabled before the next object's turn. B
// is inactive in the template, so its pair waits until it is switched on. on_start waits for the
// next frame, where all the starts come before the first frame hook.
TEST_F(Lifecycle, CopyRunsCreatedAndEnabledOfActiveObjectsInsideTheCall) {
    engine::Object* t = make_template();
    EXPECT_TRUE(journal.empty()) << "templates get no hooks";
    engine::Object* copy = scene.instantiate(t);
    EXPECT_EQ(journal, (std::vector<std::string>{"T:created", "T:enabled", "A:created", "A:enabled"}));
    EXPECT_EQ(copy->name(), "T(Clone)");
    EXPECT_EQ(copy->child(0)->name(), "A");

    journal.clear();
    copy->find_child("B")->set_active(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"B:created", "B:enabled"}));

    journal.clear();
    frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"T:start", "A:start", "B:start", "T:frame", "A:frame", "B:frame"}));
}

// A creation hook that looks below its object: finds the active descendants, and a descendant it
// switches off before its turn never hears a hook.
class Seeker : public engine::Behaviour {
public:
    // The lookup goes through the whole scene and not just this object's children; it finds the
    // copy's Room because templates are not found and nothing else carries the tag.
    void on_created() override {
        engine::Object* found = object().scene().find_with_tag("Room");
        journal.push_back(found ? "found " + found->name() : "found nothing");
        if (found) found->set_active(false);
    }
};

// Tag lookup skips inactive objects, so "found Room" shows that the room was already active when
// the first hook ran. Its probe then leaves no line at all, while its sibling Camera is not
// affected.
TEST_F(Lifecycle, ACreationHookSeesTheWholeActiveSubtreeBeforeItsHooksRun) {
    engine::register_class<Seeker>("Seeker");
    engine::Object* t = scene.create_template_object("Day");
    t->add_component<Seeker>();
    engine::Object* room = scene.create_template_object("Room", t);
    room->set_tag("Room");
    add_probe(room, "Room");
    add_probe(scene.create_template_object("Camera", t), "Camera");
    engine::Object* copy = scene.instantiate(t);
    EXPECT_EQ(journal, (std::vector<std::string>{"found Room", "Camera:created", "Camera:enabled"}));
    EXPECT_FALSE(copy->find_child("Room")->active_in_hierarchy());
}

// References to objects inside the copied tree must be redirected to their counterparts, and those
// leading outside must stay. The links run downwards (T to B), upwards (B to T) and across (A to
// B), so redirecting cannot rely on the target having been copied first.
TEST_F(Lifecycle, ReferencesInsideTheCopyPointIntoTheCopy) {
    engine::Object* outside = scene.create_object("Outside");
    engine::Object* t = make_template();
    Probe* root = t->get_component<Probe>();
    root->buddy = outside;
    root->partner = t->find_child("B")->get_component<Probe>();
    // The empty entry must survive as well, so that the list keeps its length and the positions of
    // the others.
    root->crowd = {t, t->find_child("A"), outside, nullptr};
    t->find_child("B")->get_component<Probe>()->buddy = t;

    // A copy of the template, and a copy of that copy (a scene object), each point into themselves.
    engine::Object* first = scene.instantiate(t);
    engine::Object* second = scene.instantiate(first);
    EXPECT_EQ(second->name(), "T(Clone)(Clone)");
    for (engine::Object* copy : {first, second}) {
        SCOPED_TRACE(copy == first ? "copy of the template" : "copy of the copy");
        Probe* r = copy->get_component<Probe>();
        EXPECT_EQ(r->buddy.get(), outside) << "references out of the tree are kept";
        EXPECT_EQ(r->partner.get(), copy->find_child("B")->get_component<Probe>());
        ASSERT_EQ(r->crowd.size(), 4u);
        EXPECT_EQ(r->crowd[0].get(), copy);
        EXPECT_EQ(r->crowd[1].get(), copy->find_child("A"));
        EXPECT_EQ(r->crowd[2].get(), outside);
        EXPECT_TRUE(r->crowd[3].empty());
        EXPECT_EQ(copy->find_child("A")->get_component<Probe>()->buddy.get(), copy->find_child("B"));
        EXPECT_EQ(copy->find_child("B")->get_component<Probe>()->buddy.get(), copy);
    }
    // Redirecting must write into the copy's fields and not through to the source's.
    EXPECT_EQ(root->partner.get(), t->find_child("B")->get_component<Probe>()) << "the original is untouched";
}

// Destruction has two stages. At once, handles read as none and lookups miss the whole subtree;
// the last hooks and the freeing wait for the end of the frame.
TEST_F(Lifecycle, DestroyedObjectsAreFoundByNothingAndFreedAtTheEndOfTheFrame) {
    engine::Object* root = scene.create_object("Root");
    engine::Object* child = scene.create_object("Child", root);
    child->set_tag("Thing");
    add_probe(child, "C");
    engine::ObjectRef ref = child;
    // Drops the lines written while the probe was being added, before it had its label.
    journal.clear();

    scene.destroy(root);
    EXPECT_FALSE(ref);
    EXPECT_EQ(scene.find("Child"), nullptr);
    EXPECT_EQ(scene.find_with_tag("Thing"), nullptr);
    EXPECT_TRUE(journal.empty()) << "hooks run at the end of the frame";
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"C:disabled", "C:destroyed"}));
    EXPECT_EQ(scene.live_object_count(), 0u);
}

// However a behaviour goes (removed, destroyed with its object, both, twice), it hears on_disabled
// (when it was live) and on_destroyed once, at the end of the frame.
TEST_F(Lifecycle, EachBehaviourHearsItsLastHooksOnceHoweverItGoes) {
    // The steps are plain function pointers, so the lambdas capture nothing and are handed the
    // scene, object and probe of their round.
    struct Case {
        const char* name;
        void (*act)(engine::Scene&, engine::Object*, Probe*);
        std::vector<std::string> at_once;
        std::vector<std::string> at_frame_end;
    };
    const Case cases[] = {
        {"removed, then its object destroyed",
         [](engine::Scene& s, engine::Object* o, Probe* p) {
             o->remove_component(p);
             s.destroy(o);
         },
         {},
         {"P:disabled", "P:destroyed"}},
        {"object destroyed, then removed",
         [](engine::Scene& s, engine::Object* o, Probe* p) {
             s.destroy(o);
             // The object and probe can still be used here, because destroyed things are freed at
             // the end of the frame and not inside destroy.
             o->remove_component(p);
         },
         {},
         {"P:disabled", "P:destroyed"}},
        {"removed twice",
         [](engine::Scene&, engine::Object* o, Probe* p) {
             o->remove_component(p);
             o->remove_component(p);
         },
         {},
         {"P:disabled", "P:destroyed"}},
        {"disabled, then removed",
         [](engine::Scene&, engine::Object* o, Probe* p) {
             // Switching off already delivers on_disabled at once, so only on_destroyed is left
             // for the end of the frame.
             p->set_enabled(false);
             o->remove_component(p);
         },
         {"P:disabled"},
         {"P:destroyed"}},
        {"object deactivated, then destroyed",
         [](engine::Scene& s, engine::Object* o, Probe*) {
             o->set_active(false);
             s.destroy(o);
         },
         {"P:disabled"},
         {"P:destroyed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made inactive so that the probe has its label before its first hooks run. The frame
        // after activation lets it start, so each case acts on a behaviour that is fully under
        // way.
        engine::Object* o = scene.create_object("O", nullptr, false);
        Probe* p = add_probe(o, "P");
        o->set_active(true);
        frame();
        journal.clear();
        c.act(scene, o, p);
        EXPECT_EQ(journal, c.at_once);
        journal.clear();
        frame();
        EXPECT_EQ(journal, c.at_frame_end);
        journal.clear();
        // Empties the scene between cases, so no object from one round can add hooks to the next.
        scene.clear();
    }
}

// An object put under a destroyed one (made there, copied there or moved there) is destroyed with it:
// no hook runs on its arrival, and its handles read as none at once and after its slot is reused.
TEST_F(Lifecycle, WhatGoesUnderADestroyedObjectGoesWithIt) {
    // Three ways to arrive: created under the room, copied under it, and moved there while already
    // live. Only the mover's probe ever heard on_created, so it alone hears the last hooks; the
    // others come and go without a line.
    engine::Object* t = make_template();
    engine::Object* room = scene.create_object("Room");
    engine::Object* mover = scene.create_object("Mover", nullptr, false);
    add_probe(mover, "M");
    mover->set_active(true);
    scene.destroy(room);
    EXPECT_FALSE(room->active_in_hierarchy()) << "a destroyed object reads as inactive";
    journal.clear();

    engine::Object* made = scene.create_object("Made", room, false);
    add_probe(made, "made");
    made->set_active(true);
    engine::Object* copied = scene.instantiate(t, room);
    mover->set_parent(room);
    EXPECT_TRUE(journal.empty()) << "nothing under a destroyed object comes alive";
    std::vector<engine::ObjectRef> refs = {made, copied, mover, copied->find_child("A")};
    for (const engine::ObjectRef& r : refs) EXPECT_FALSE(r);
    EXPECT_EQ(scene.find("Mover"), nullptr);
    EXPECT_EQ(made->get_component<Probe>(), nullptr);

    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"M:disabled", "M:destroyed"}));
    // The three are T, A and B from make_template; templates count as live objects.
    EXPECT_EQ(scene.live_object_count(), 3u) << "only the template's objects are left";
    // New objects take up the freed slots. A handle that remembered nothing but its slot would now
    // return a Tenant instead of none.
    for (int i = 0; i < 8; ++i) scene.create_object("Tenant");
    for (const engine::ObjectRef& r : refs) EXPECT_EQ(r.get(), nullptr) << "a reused slot is someone else's";
}

// on_disabled comes inside set_active, and the frame after it adds nothing. Lookup by tag misses
// the inactive object, while lookup by path still reaches it.
TEST_F(Lifecycle, DeactivatedObjectsAreNotFoundAndGetNoFrames) {
    engine::Object* root = scene.create_object("Root");
    root->set_tag("Room");
    add_probe(root, "R");
    frame();
    journal.clear();
    root->set_active(false);
    EXPECT_EQ(scene.find_with_tag("Room"), nullptr);
    EXPECT_NE(scene.find_path("Root"), nullptr) << "paths find inactive objects";
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"R:disabled"}));
}

// The frame between the two switches adds no line. After switching on again there is no second
// start: on_start already ran in the first frame.
TEST_F(Lifecycle, DisabledBehaviourKeepsItsObjectActive) {
    engine::Object* root = scene.create_object("Root");
    Probe* p = add_probe(root, "P");
    frame();
    journal.clear();
    p->set_enabled(false);
    frame();
    p->set_enabled(true);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"P:disabled", "P:enabled", "P:frame"}));
}

// Calls the registry directly, without a context reset, so the class fields are shown to be
// restored on their own: 99 goes back to the initial 7.
TEST_F(Lifecycle, ResetRestoresClassLevelFields) {
    Probe::class_counter = 99;
    engine::registry().reset_class_fields();
    EXPECT_EQ(Probe::class_counter, 7);
}

TEST_F(Lifecycle, SetParentKeepsWorldPlacementWhenAsked) {
    engine::Object* a = scene.create_object("A");
    a->set_local_position({10, 0, 0});
    a->set_local_scale({2, 2, 1});
    engine::Object* b = scene.create_object("B");
    b->set_local_position({12, 4, 0});
    // Keeping the world placement means solving for the local one: x is (12 - 10) / 2 = 1 and y is
    // (4 - 0) / 2 = 2.
    b->set_parent(a, true);
    EXPECT_FLOAT_EQ(b->position().x, 12);
    EXPECT_FLOAT_EQ(b->local_position().x, 1);
    EXPECT_FLOAT_EQ(b->local_position().y, 2);
    // With false the local position is kept instead, so the local x of 1 becomes the world x.
    b->set_parent(nullptr, false);
    EXPECT_FLOAT_EQ(b->position().x, 1);
}

}  // namespace

namespace {

// Counts frames and sums the scaled time apart, so stopped time can be told from skipped frames.
class Ticker : public engine::Behaviour {
public:
    int frames = 0;
    float seen = 0;
    void on_frame() override {
        ++frames;
        seen += engine::time::delta();
    }
};

// Three frames of 0.5 seconds each: the first adds 0.5 to game time and the two at scale 0 add
// nothing, while unscaled time reaches 1.5.
TEST(TimeScale, ZeroStopsGameTimeButNotTheFrames) {
    engine::register_class<Ticker>("Ticker");
    engine::Scene scene;
    auto* t = scene.create_object("T")->add_component<Ticker>();
    engine::time::reset();
    engine::run_frame(scene, {0.5f, {}});
    engine::time::set_scale(0);
    engine::run_frame(scene, {0.5f, {}});
    engine::run_frame(scene, {0.5f, {}});
    EXPECT_EQ(t->frames, 3);
    EXPECT_FLOAT_EQ(t->seen, 0.5f);
    EXPECT_FLOAT_EQ(engine::time::unscaled_delta(), 0.5f);
    EXPECT_DOUBLE_EQ(engine::time::unscaled_since_start(), 1.5);
    // This test has no fixture to clean up after it, and a scale left at 0 would stop game time
    // for whatever runs next.
    engine::time::reset();
}

}  // namespace

namespace {

// On its first frame, destroys its victim and creates a probe; records the order of frames.
class Killer : public engine::Behaviour {
public:
    engine::ObjectRef victim;
    // Once destroyed, the victim reads as none, so the block runs a single time while the journal
    // line is written on each frame.
    void on_frame() override {
        journal.push_back("killer:frame");
        if (victim) {
            engine::destroy(victim);
            engine::Object* born = engine::scene().create_object("Born", nullptr, false);
            born->add_component<Probe>()->label = "born";
            born->set_active(true);
        }
    }
};

// V hears its start but no frame, since the killer comes first in the list and destroys it before
// its turn. Born is created and enabled inside the killer's hook, but its start and first frame
// hook wait for the next frame, behind the killer.
TEST_F(Lifecycle, ObjectsDestroyedOrCreatedDuringFramesMissThatFrame) {
    engine::register_class<Killer>("Killer");
    engine::Object* k = scene.create_object("K");
    engine::Object* v = scene.create_object("V", nullptr, false);
    k->add_component<Killer>()->victim = v;
    add_probe(v, "V");
    v->set_active(true);
    frame();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"V:created", "V:enabled", "V:start", "killer:frame", "born:created",
                                        "born:enabled", "V:disabled", "V:destroyed"}));
    journal.clear();
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"born:start", "killer:frame", "born:frame"}));
}

// get_component stops finding the behaviour at once. The component list is checked after the
// frame, when the removal has been carried through.
TEST_F(Lifecycle, RemovedComponentIsNotFoundAndGetsItsLastHooksAtTheEndOfTheFrame) {
    engine::Object* o = scene.create_object("O");
    Probe* p = add_probe(o, "P");
    frame();
    journal.clear();
    o->remove_component(p);
    EXPECT_EQ(o->get_component<Probe>(), nullptr);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"P:disabled", "P:destroyed"}));
    EXPECT_TRUE(o->components().empty());
}

TEST_F(Lifecycle, SceneLoadKeepsObjectsMarkedToStay) {
    engine::Object* kept = scene.create_object("Music");
    kept->keep_across_load();
    scene.create_object("Room");
    // The builder is what fills the scene on a load. The first Room was made by hand, so the one
    // found after the reload is the builder's.
    scene.set_builder([](engine::Scene& s) { s.create_object("Room"); });
    engine::ObjectRef old_room = scene.find("Room");
    // The load is only requested here and is carried out by the frame that follows.
    scene.request_reload();
    frame();
    EXPECT_FALSE(old_room);
    EXPECT_NE(scene.find("Room"), nullptr);
    EXPECT_EQ(scene.find("Music"), kept);
}

}  // namespace

namespace {

// Every-frame hooks go by runs of one class in the frame list. Whatever an earlier hook does to the
// list (switching off, destroying or making live, within its own run or another's), the frame keeps
// the list's order, skips what is no longer live and leaves what became live for the next frame.
class Stone : public engine::Behaviour {
public:
    std::string label;
    std::function<void()> once;
    void on_frame() override {
        journal.push_back(label + ":frame");
        // Takes the function out and leaves the member empty before calling it, so it runs in one
        // frame only and stays alive for the length of the call.
        if (once) std::exchange(once, nullptr)();
    }
};
// A subclass with its own hook, and one below it without: each is its own class in the list, and the
// one without runs the hook it inherits.
class Echo : public Stone {
public:
    // Does not call the base hook, so a function set in once would never run on this class.
    void on_frame() override { journal.push_back(label + ":echo"); }
};
class QuietEcho : public Echo {};

// Lets a hook reach behaviours made before or after its own by label. The pointers are not owned
// and die with their scene.
std::map<std::string, engine::Behaviour*> labelled;

// Builds in the engine's current scene, which is the fixture's. Activation comes after the label
// is set, so a Probe made this way writes its first hooks under its name. T needs a public label.
template <class T>
T* add_labelled(const std::string& label) {
    engine::Object* o = engine::scene().create_object(label, nullptr, false);
    auto* b = o->add_component<T>();
    b->label = label;
    o->set_active(true);
    labelled[label] = b;
    return b;
}

TEST_F(Lifecycle, FrameHooksKeepTheListOrderAcrossRunsOfClassesWhateverAHookChanges) {
    engine::register_class<Stone>("Stone");
    engine::register_class<Echo>("Echo");
    engine::register_class<QuietEcho>("QuietEcho");
    labelled.clear();
    auto& made = labelled;
    // Runs: [s1] [P1] [s2 s3 s4] [e1] [q1] [P2] [s5]
    Stone* s1 = add_labelled<Stone>("s1");
    add_labelled<Probe>("P1");
    Stone* s2 = add_labelled<Stone>("s2");
    add_labelled<Stone>("s3");
    add_labelled<Stone>("s4");
    add_labelled<Echo>("e1");
    add_labelled<QuietEcho>("q1");
    add_labelled<Probe>("P2");
    add_labelled<Stone>("s5");
    // Gets the starts out of the way, so the next journal holds little besides frame hooks.
    frame();
    journal.clear();

    // s5 is switched off here and on again by s2, both before its turn. It must keep its old place
    // and still run in this frame.
    s1->once = [&] { made["s5"]->set_enabled(false); };  // a later run
    s2->once = [&] {
        made["s3"]->set_enabled(false);  // its own run
        engine::destroy(made["s4"]->object_ref());
        made["P2"]->set_enabled(false);
        made["s5"]->set_enabled(true);  // back before its turn: still this frame
        add_labelled<Stone>("s6");  // after s5 in the list, from the next frame
        add_labelled<Probe>("P3");
    };
    frame();
    // s3 and s4 are missing although their own run was already being worked through. Stones write
    // nothing when switched off, so only P2's change leaves a line; s6 and P3 are live by now but
    // get no frame hook yet.
    EXPECT_EQ(journal, (std::vector<std::string>{"s1:frame", "P1:frame", "s2:frame", "P2:disabled",
                                                 "P3:created", "P3:enabled", "e1:echo", "q1:echo",
                                                 "s5:frame"}));
    journal.clear();
    frame();
    // P3's start comes before all frame hooks although it stands last in the list. s6 and P3
    // follow s5 in the order they became live.
    EXPECT_EQ(journal, (std::vector<std::string>{"P3:start", "s1:frame", "P1:frame", "s2:frame", "e1:echo",
                                                 "q1:echo", "s5:frame", "s6:frame", "P3:frame"}));
}

}  // namespace
