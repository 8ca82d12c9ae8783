// Arrival reactions: each subsystem's tags reach its own behaviours, the first reaction added for a
// tag whose behaviour the object carries runs alone, and a behaviour the world has never heard of
// reacts to the end of a walk once it has added its reaction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "character/character_scene.h"
#include "dialogue/Talker.h"
#include "items/Key.h"
#include "rooms/BigDoor.h"
#include "rooms/Door.h"
#include "rooms/Portal.h"
#include "rooms/PortalNoFlower.h"
#include "story/ClickDayEnd.h"
#include "story/SaveStar.h"
#include "world/Climber.h"
#include "world/Looker.h"
#include "world/arrival_reactions.h"

namespace {

using character_test::CharacterScene;

// Probes that count how often their reaction ran. The bell adds its own reaction where it is
// declared, as a game behaviour does.
struct Bell : engine::Behaviour {
    int rung = 0;
    void Ring() { ++rung; }
    static void describe(engine::ClassBuilder<Bell>&) { arrival_reactions::add<Bell>("Bell", &Bell::Ring); }
};
// Unlike Bell, Gong adds no reaction of its own, so it answers only to the tags a test adds for
// it.
struct Gong : engine::Behaviour {
    int rung = 0;
    void Ring() { ++rung; }
};

class ArrivalReactions : public CharacterScene {
protected:
    // Nothing but Bell::describe adds a reaction for the tag "Bell", so the walk test at the end
    // depends on that declaration having run.
    void SetUp() override {
        CharacterScene::SetUp();
        engine::register_class<Bell>("Bell");
        engine::register_class<Gong>("Gong");
    }
    // Gives back an object that has a tag but no behaviour yet. The caller chooses the behaviour
    // separately, which is what lets the tables pair a tag with the wrong one.
    engine::Object* thing(const std::string& tag) {
        engine::Object* o = scene.create_object("Thing", room);
        o->set_tag(tag);
        return o;
    }
};

TEST_F(ArrivalReactions, EachTagReachesTheBehavioursItsSubsystemAdded) {
    using Add = std::function<void(engine::Object&)>;
    // `carries` only labels the trace; `add` decides what the object really gets, so the two must
    // be changed together.
    struct Case {
        const char* tag;
        const char* carries;
        Add add;
        bool reacts;
    };
    // The false rows matter as much as the true ones: "Door" reaches both Door and BigDoor, yet
    // "Untagger" reaches BigDoor alone. A tag therefore holds its own list of behaviours and does
    // not borrow another tag's.
    const Case cases[] = {
        {"Talker", "Talker", [](engine::Object& o) { o.add_component<Talker>(); }, true},
        {"Door", "Door", [](engine::Object& o) { o.add_component<Door>(); }, true},
        {"Door", "BigDoor", [](engine::Object& o) { o.add_component<BigDoor>(); }, true},
        {"Untagger", "BigDoor", [](engine::Object& o) { o.add_component<BigDoor>(); }, true},
        {"Untagger", "Door", [](engine::Object& o) { o.add_component<Door>(); }, false},
        {"Key", "Key", [](engine::Object& o) { o.add_component<Key>(); }, true},
        {"Climber", "Climber", [](engine::Object& o) { o.add_component<Climber>(); }, true},
        {"Looker", "Looker", [](engine::Object& o) { o.add_component<Looker>(); }, true},
        {"SaveStar", "SaveStar", [](engine::Object& o) { o.add_component<SaveStar>(); }, true},
        {"DayEnd", "ClickDayEnd", [](engine::Object& o) { o.add_component<ClickDayEnd>(); }, true},
        {"Portal", "Portal", [](engine::Object& o) { o.add_component<Portal>(); }, true},
        {"Portal", "PortalNoFlower", [](engine::Object& o) { o.add_component<PortalNoFlower>(); }, true},
        {"Portal", "Door", [](engine::Object& o) { o.add_component<Door>(); }, false},
        {"Key", "Talker", [](engine::Object& o) { o.add_component<Talker>(); }, false},
        {"Platform", "Talker", [](engine::Object& o) { o.add_component<Talker>(); }, false},
        {"Untagged", "nothing", [](engine::Object&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << " on an object with " << c.carries);
        engine::Object* o = thing(c.tag);
        c.add(*o);
        // The result says whether some reaction ran, not which one or what it did.
        EXPECT_EQ(arrival_reactions::react(c.tag, *o), c.reacts);
        engine::destroy(o);
    }
}

TEST_F(ArrivalReactions, TheFirstReactionAddedWhoseBehaviourTheObjectCarriesRunsAlone) {
    // The order of these two calls is what the test is about: Bell comes before Gong in the list
    // for "Chime".
    arrival_reactions::add<Bell>("Chime", &Bell::Ring);
    arrival_reactions::add<Gong>("Chime", &Gong::Ring);
    struct Case {
        bool bell, gong;
        int bellRung, gongRung;
    };
    // With {false, true, 0, 1} the object has no Bell, so the search passes over the first entry
    // and Gong rings. With both present Bell rings and Gong stays at 0. The expected count of a
    // probe that is absent is not checked.
    const Case cases[] = {{true, true, 1, 0}, {false, true, 0, 1}, {true, false, 1, 0}, {false, false, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bell " << c.bell << " gong " << c.gong);
        engine::Object* o = thing("Chime");
        Bell* bell = c.bell ? o->add_component<Bell>() : nullptr;
        Gong* gong = c.gong ? o->add_component<Gong>() : nullptr;
        EXPECT_EQ(arrival_reactions::react("Chime", *o), c.bell || c.gong);
        if (bell) {
            EXPECT_EQ(bell->rung, c.bellRung);
        }
        if (gong) {
            EXPECT_EQ(gong->rung, c.gongRung);
        }
        EXPECT_FALSE(arrival_reactions::react("chime", *o)) << "tags are matched exactly";
        engine::destroy(o);
    }

    // Adding the same behaviour's reaction again replaces it, in its old place.
    arrival_reactions::add<Bell>("Chime", [](Bell& b) { b.rung += 10; });
    engine::Object* o = thing("Chime");
    Bell* bell = o->add_component<Bell>();
    Gong* gong = o->add_component<Gong>();
    arrival_reactions::react("Chime", *o);
    // Exactly 10 shows that the old Ring did not run as well, which would give 11. Gong's 0 below
    // shows that the replacement kept its place ahead of Gong instead of moving to the end.
    EXPECT_EQ(bell->rung, 10);
    EXPECT_EQ(gong->rung, 0);
}

TEST_F(ArrivalReactions, ABehaviourOutsideTheWorldReactsToTheEndOfAWalk) {
    floor({"###"});
    make_character(0, 0);
    engine::Object* tile = tile_at(2, 0);
    engine::Object* bellObject = scene.create_object("Bell", tile);
    bellObject->set_tag("Bell");
    Bell* bell = bellObject->add_component<Bell>();

    // The test doesn't call react itself here: the tap on the bell starts the walk from column 0
    // to column 2, and the reaction has to come from the arrival.
    Map::MoveTo(bellObject->ref());
    walk_until_still();
    EXPECT_EQ(bell->rung, 1) << "one walk, one reaction";
    EXPECT_FALSE(Map::Focus);

    // Restores the focus that the walk cleared and calls FinishMove directly, so an arrival
    // without control can be tried without a second walk.
    Map::Focus = bellObject->ref();
    Character::isActive = false;
    Character::FinishMove();
    EXPECT_EQ(bell->rung, 1) << "no reaction while the player has no control";
}

}  // namespace

TEST_F(ArrivalReactions, ALookerThatAlsoTalksIsWalkedToForItsWordsFirst) {
    // In each row exactly one of `talks` and `looks` is true: the words replace the look, they
    // don't come on top of it.
    struct Case {
        const char* branch;  // nullptr: no talker at all
        bool talks, looks;
    };
    const Case cases[] = {{nullptr, false, true}, {"Standart", true, false}, {"", true, false}, {"Ignore", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "branch " << (c.branch ? c.branch : "(no talker)"));
        // activeTalker is shared by all cases, so it is cleared to keep one case's talker from
        // showing up in the next.
        Talker::activeTalker = nullptr;
        engine::Object* o = thing("Looker");
        o->add_component<Looker>();
        Talker* talker = nullptr;
        if (c.branch) {
            talker = o->add_component<Talker>();
            talker->BranchName = c.branch;
        }
        // The picture starts hidden, so finding it active afterwards proves that the Looker showed
        // it.
        engine::Object* picture = scene.create_object("LookObj", o);
        picture->set_active(false);

        EXPECT_TRUE(arrival_reactions::react("Looker", *o));
        EXPECT_EQ(picture->active_self(), c.looks);
        // Without the check of `talker`, the row with no talker would compare null with null and
        // count as talking.
        EXPECT_EQ(talker && Talker::activeTalker.get() == talker, c.talks);
        engine::destroy(o);
    }
}
