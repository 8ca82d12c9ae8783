// Portal passages: what changes at the start and at the circle's end, the saves around ordinary
// rooms, the circle's colour, faulty portals, the portal of the second kind and the talker's passage.
#include "dialogue/Talker.h"
#include "engine/audio/sound_source.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"
#include "rooms/CustomCogitation.h"
#include "rooms/KeyHole.h"
#include "rooms/portal_scene.h"
#include "world/arrival_reactions.h"

namespace {

using character_test::lattice;
using rooms_test::PortalScene;

class Portals : public PortalScene {
protected:
    // Looks the circle up by its tag on each call, since a passage makes a new one. The result is
    // null while there is none, and fill_colour then gives a default colour.
    engine::Object* fill_of_circle() const {
        engine::Object* c = engine::find_with_tag("CogiTranCircle");
        return c ? c->find_child("CircleFon") : nullptr;
    }
    engine::Color fill_colour() const {
        engine::Object* f = fill_of_circle();
        return f ? f->get_component<engine::SpriteRenderer>()->color : engine::Color{};
    }
    // A thought-space music, taken over as the active one.
    FonMusic* thought_music() {
        // Made outside both rooms, so that switching a room off does not switch the music off with
        // it.
        engine::Object* m = scene.create_object("ThoughtMusic", nullptr, false);
        m->set_tag("CogiFonMusik");
        m->add_component<engine::SoundSource>();
        auto* music = m->add_component<FonMusic>();
        m->set_active(true);
        return music;
    }
};

// Compared channel by channel within gtest's float tolerance of 4 ULPs, so that a failure names
// the channel.
void expect_colour(engine::Color seen, engine::Color want) {
    EXPECT_FLOAT_EQ(seen.r, want.r);
    EXPECT_FLOAT_EQ(seen.g, want.g);
    EXPECT_FLOAT_EQ(seen.b, want.b);
    EXPECT_FLOAT_EQ(seen.a, want.a);
}

TEST_F(Portals, IntoAThoughtSpaceTheGameSavesFirstAndTheCopyComesInWhereVeraStood) {
    // The portal stands up and to the left of her: she turns that way before anything else.
    hallPortal->set_local_position(lattice(2, 0));
    // Noted before the passage, because the copy must take over x and y from here.
    const engine::Vec3 stood = hallCharacter->position();

    portal_of(hallPortal).StartCogiTran();

    // The save is written by the time StartCogiTran returns, and it names the hall although
    // ActiveSpace is already the thought space.
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(engine::store().get_string("SavedRoomName"), "Hall");
    EXPECT_TRUE(Portal::isTransition);
    EXPECT_FALSE(Character::isActive);
    EXPECT_TRUE(hall->active_self());
    EXPECT_TRUE(thought->active_self());
    EXPECT_FALSE(fon->active_self()) << "the backdrop comes only at the end";
    EXPECT_FALSE(Map::arrMap.has_value()) << "the grid is empty while both rooms are in";
    EXPECT_EQ(Space::ActiveSpace.get(), thought->get_component<Space>());
    EXPECT_FALSE(hallCharacter->child(0)->get_component<engine::Animator>()->enabled()) << "the old copy freezes";

    engine::Object* c = engine::find_with_tag("CogiTranCircle");
    ASSERT_NE(c, nullptr);
    // The circle takes x and y from the portal but has a fixed z of -25.
    EXPECT_EQ(c->position(), (engine::Vec3{hallPortal->position().x, hallPortal->position().y, -25}));
    EXPECT_TRUE(CogiTranCircle::Increase);
    EXPECT_TRUE(c->get_component<engine::Animator>()->get_bool("Increase"));
    expect_colour(fill_colour(), kThoughtColour);

    engine::Object* copy = thought->find_child("Character");
    EXPECT_EQ(Character::activeCharacter.get(), copy->get_component<Character>());
    EXPECT_EQ(copy->position(), (engine::Vec3{stood.x, stood.y, 0}));
    EXPECT_TRUE(copy->get_component<Character>()->startUpDimention);
    EXPECT_FALSE(copy->get_component<Character>()->startRightDimention);
    auto* renderer = copy->find_child("ChComponents/ChSprite")->get_component<engine::SpriteRenderer>();
    EXPECT_EQ(renderer->sprite, sprite("sleep_up_0"));
    EXPECT_TRUE(renderer->flip_x);

    // The second half of the passage hangs on the circle's clip: until its event fires, the hall
    // stays active, the player is held and the grid is empty.
    finish_passage();
    EXPECT_EQ(engine::find_with_tag("CogiTranCircle"), nullptr);
    EXPECT_TRUE(fon->active_self());
    EXPECT_FALSE(hall->active_self());
    EXPECT_TRUE(Character::isActive);
    EXPECT_TRUE(Map::arrMap.has_value());
    EXPECT_EQ(saves(), 1) << "no save on arriving in a thought space";
    EXPECT_TRUE(copy->child(0)->get_component<engine::Animator>()->enabled());
}

TEST_F(Portals, OutOfAThoughtSpaceTheBackdropGoesAtOnceAndTheSaveComesAtTheEnd) {
    FonMusic* music = thought_music();
    portal_of(hallPortal).StartCogiTran();
    finish_passage();
    // Drops the save made on leaving the hall, so that the counts below belong to the way back.
    // The store already holds Hall from that first save, so it is the count that proves the
    // second.
    engine::log::clear_capture();

    portal_of(thoughtPortal).StartCogiTran();
    EXPECT_FALSE(fon->active_self());
    EXPECT_EQ(music->Status, u'D') << "the thought music falls silent and plays on";
    EXPECT_FALSE(CogiTranCircle::Increase);
    EXPECT_EQ(saves(), 0);
    // Still the colour of the thought space being left, not the hall's.
    expect_colour(fill_colour(), kThoughtColour);

    finish_passage();
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(engine::store().get_string("SavedRoomName"), "Hall");
    EXPECT_FALSE(thought->active_self());
    EXPECT_TRUE(hall->active_self());
    EXPECT_FALSE(fon->active_self());
    EXPECT_EQ(Character::activeCharacter.get(), hallCharacter->get_component<Character>());
}

TEST_F(Portals, BetweenThoughtSpacesNothingSavesAndOnlyAFirstVisitRepaintsTheCircle) {
    const engine::Color deeperColour{0.1f, 0.5f, 0.2f, 1};
    engine::Object* deeper = add_room("Deeper", "CogiSpace", deeperColour);
    // Cell (0, 2), as (2, 2) already holds the portal back to the hall.
    engine::Object* down = add_portal(thought, 0, 2, deeper);
    add_portal(deeper, 0, 2, thought);
    portal_of(hallPortal).StartCogiTran();
    finish_passage();
    engine::log::clear_capture();

    portal_of(down).StartCogiTran();
    EXPECT_TRUE(CogiTranCircle::Increase);
    expect_colour(fill_colour(), kThoughtColour);  // the colour stored when leaving the hall
    frame();  // Deeper's first frame: its space paints the circle
    expect_colour(fill_colour(), deeperColour);
    finish_passage();
    EXPECT_TRUE(fon->active_self());

    // On the way back the new circle shows kThoughtColour, not the colour Deeper painted: that
    // went onto the old circle's fill and not into the stored colour.
    deeper->find_child("Portal")->get_component<Portal>()->StartCogiTran();
    frame();
    SCOPED_TRACE("a space seen before does not repaint");
    expect_colour(fill_colour(), kThoughtColour);
    finish_passage();
    EXPECT_EQ(saves(), 0);
    EXPECT_TRUE(thought->active_self());
    EXPECT_FALSE(deeper->active_self());
}

TEST_F(Portals, TheCircleTakesTheStoredColourAndIsNeverSeeThrough) {
    struct Case {
        const char* name;
        engine::Color stored, templ, shown;
    };
    // A stored colour counts as none when it is opaque black or has alpha 0; the template's own
    // fill then shows, with its alpha raised to 1 if it was 0. A half-transparent stored colour
    // passes with its 0.5 unchanged.
    const Case cases[] = {
        {"a stored colour paints it", {0.2f, 0.4f, 0.6f, 0.5f}, {1, 0, 0, 1}, {0.2f, 0.4f, 0.6f, 0.5f}},
        {"opaque black is no colour", {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {"a transparent stored colour is none", {0.2f, 0.4f, 0.6f, 0}, {1, 0, 0, 1}, {1, 0, 0, 1}},
        {"a transparent fill is made opaque", {0, 0, 0, 1}, {0.5f, 0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        circle->find_child("CircleFon")->get_component<engine::SpriteRenderer>()->color = c.templ;
        CogiTranCircle::ActiveCogiFonColor = c.stored;
        // Both inputs must be in place before this call: the colour is checked right after it,
        // with no frame between, so the circle has to paint itself while it is being instantiated.
        engine::Object* made = engine::instantiate(circle, engine::Vec3{0, 0, -25}, 0.0f);
        EXPECT_EQ(CogiTranCircle::Obj.get(), made);
        expect_colour(made->find_child("CircleFon")->get_component<engine::SpriteRenderer>()->color, c.shown);
        engine::destroy(made);
    }
}

TEST_F(Portals, ARemarkOnThePortalSpeaksInsteadUnlessItsBranchIsIgnore) {
    // The blocked row comes first, as the passage of the second one ends with the hall switched
    // off.
    const struct {
        const char* branch;
        bool passes;
    } cases[] = {{"Standart", false}, {"Ignore", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.branch);
        engine::Object* p = add_portal(hall, 0, 2, thought);
        p->add_component<Talker>()->BranchName = c.branch;
        // Each row starts with a player free to act, whatever the row before did to the flag.
        Character::isActive = true;
        arrival_reactions::react("Portal", *p);
        EXPECT_EQ(Portal::isTransition, c.passes);
        EXPECT_EQ(engine::find_with_tag("CogiTranCircle") != nullptr, c.passes);
        if (c.passes) finish_passage();
    }
}

TEST_F(Portals, AFaultyPortalWarnsAndLeavesThePlayerWhereSheIs) {
    engine::Object* bare = scene.create_object("Bare", nullptr, false);
    const struct {
        const char* name;
        engine::Object* target;
        bool circle;
        const char* warning;
    } cases[] = {
        {"no target", nullptr, true, "NewSpaceObj is not a room"},
        {"a target without a Space", bare, true, "NewSpaceObj is not a room"},
        {"its own room", hall, true, "the room it stands in"},
        {"no circle", thought, false, "no CogiTranObj"},
    };
    // The rows reuse the hall's portal and overwrite both its fields. Leaving an ordinary room
    // saves the game, so a count of 0 shows that the portal is checked before the save and before
    // a room changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::log::clear_capture();
        Portal& p = portal_of(hallPortal);
        p.NewSpaceObj = c.target;
        p.CogiTranObj = c.circle ? circle : nullptr;
        Character::isActive = true;
        p.StartCogiTran();
        EXPECT_TRUE(engine::log::find(c.warning));
        EXPECT_FALSE(Portal::isTransition);
        EXPECT_TRUE(Character::isActive);
        EXPECT_EQ(engine::find_with_tag("CogiTranCircle"), nullptr);
        EXPECT_EQ(saves(), 0);
        EXPECT_TRUE(hall->active_self());
        EXPECT_FALSE(thought->active_self());
    }
}

TEST_F(Portals, AFilledKeyHoleOfARoomShownAgainLooksFilled) {
    auto& lib = engine::animation_library();
    // Full can be reached through the Add trigger alone, so the state tells whether the hole fired
    // it. Both states borrow the scene's waiting clip, as the test looks at the state's name and
    // not at the animation.
    lib.add_controller("hole", engine::Json::parse(R"({
          "parameters": [{"name": "Add", "type": "trigger"}],
          "states": [{"name": "Empty", "clip": "circle_wait"}, {"name": "Full", "clip": "circle_wait"}],
          "transitions": [{"from": "Empty", "to": "Full", "conditions": [["Add"]]}]})"),
                       "hole");
    lib.link();
    engine::Object* holes[2];
    for (int i = 0; i < 2; ++i) {
        holes[i] = scene.create_object("KeyHole_" + std::to_string(i), thought);
        holes[i]->set_tag("KeyHole");
        // Hole 0 is filled and hole 1 empty before the room is shown; the passage and one frame
        // must bring the first to Full and leave the second.
        holes[i]->add_component<KeyHole>()->isAdded = i == 0;
        holes[i]->add_component<engine::Animator>()->controller = "hole";
    }
    portal_of(hallPortal).StartCogiTran();
    frame();
    EXPECT_EQ(holes[0]->get_component<engine::Animator>()->current_state(), "Full");
    EXPECT_EQ(holes[1]->get_component<engine::Animator>()->current_state(), "Empty");
}

TEST_F(Portals, TheSecondKindCarriesItsLoopsAndEndsThroughTheSameCircle) {
    FonMusic* music = thought_music();
    // A value other than the u'A' expected below, so the passage itself must have set it.
    music->Status = u'N';
    engine::Object* p = scene.create_object("NoFlower", hall, false);
    p->set_tag("Portal");
    auto* portal = p->add_component<PortalNoFlower>();
    portal->NewSpaceObj = thought;
    portal->CogiTranObj = circle;
    engine::Object* loop = scene.create_object("LoopSound", hall);
    engine::Object* carrier = scene.create_object("Carrier", thought);
    // The loop belongs to the hall and would be switched off with it at the end; under the carrier
    // it stays active in the room entered.
    portal->TranstaledLoopSound = {loop};
    portal->ParentForTranslate = carrier;
    p->set_active(true);

    portal->StartCogiTran();
    EXPECT_EQ(loop->parent(), carrier);
    EXPECT_TRUE(PortalNoFlower::isTransition);
    EXPECT_FALSE(Portal::isTransition);
    EXPECT_EQ(engine::find_with_tag("CogiTranCircle")->position().z, -15);
    EXPECT_EQ(music->Status, u'A') << "into a thought space the thought music rises";
    EXPECT_EQ(saves(), 1);
    // This kind records its rooms in Portal's own static fields, while its isTransition is a
    // separate flag.
    EXPECT_EQ(Portal::OldSpaceObj.get(), hall);
    EXPECT_EQ(Portal::LetzteNewSpaceObj.get(), thought);

    // finish_passage would not wait here: it watches Portal::isTransition, which is false for this
    // kind, so it would run a single frame and return. The circle itself is watched instead.
    for (int i = 0; i < 20 && engine::find_with_tag("CogiTranCircle"); ++i) frame();
    EXPECT_EQ(engine::find_with_tag("CogiTranCircle"), nullptr);
    EXPECT_FALSE(PortalNoFlower::isTransition) << "the end step ends this kind's passage too";
    EXPECT_TRUE(fon->active_self());
    EXPECT_FALSE(hall->active_self());
    EXPECT_TRUE(Character::isActive);
}

TEST_F(Portals, ATalkersPassageStartsItsPortal) {
    engine::Object* talker = scene.create_object("Talker", hall);
    auto* cogitation = talker->add_component<CustomCogitation>();
    cogitation->PortalObj = hallPortal;
    cogitation->StartCogiTran();
    EXPECT_TRUE(Portal::isTransition);
    finish_passage();
    EXPECT_TRUE(thought->active_self());

    engine::log::clear_capture();
    // The talker object carries no Portal component, so the passage is refused with a warning and
    // the flag stays false.
    cogitation->PortalObj = talker;
    cogitation->StartCogiTran();
    EXPECT_TRUE(engine::log::find("PortalObj has no Portal"));
    EXPECT_FALSE(Portal::isTransition);
}

}  // namespace
