// Scene event objects: switches by index, copies by index, cut scenes waiting for a tap (the opening one
// empties the saved game but the language), the machine that carries Vera, and the opening variants
// chosen by the music that plays.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "music/FonMusic.h"
#include "story/Aktivator.h"
#include "story/Blocker_NewMe.h"
#include "story/Bloker_BeginNewMe.h"
#include "story/CatScene.h"
#include "story/Creator.h"
#include "story/Deaktivator.h"
#include "story/Machine.h"
#include "story/MachineButton.h"
#include "story/Move.h"

namespace {

// Tries out the small components that scene events are built from: switching listed objects on and
// off, copying templates, waiting for a tap, carrying the character on a machine and picking an
// opening by the music. Each test builds its objects by hand, calls the methods that a clip or a
// tap would call, and reads the result from the scene, the animator's state, the store or the log.
// Scene, store and FonMusic::activeFonMusic last through a whole test, so the loops clean up at
// the end of each pass. MachineRide adds a floor with a gap, a character and a machine.
class SceneEvents : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        // Each trigger leads from any state to a state of its own, and all states play the same
        // clip. The state's name is therefore the proof of which trigger was set: Transition gives
        // "Going", StartBigMove "Riding" and EndMove "Arrived".
        lib.add_controller("event_test", engine::Json::parse(R"({
              "parameters": [{"name": "Transition", "type": "trigger"}, {"name": "StartBigMove", "type": "trigger"},
                             {"name": "EndMove", "type": "trigger"}],
              "states": [{"name": "Wait", "clip": "idle"}, {"name": "Going", "clip": "idle"},
                         {"name": "Riding", "clip": "idle"}, {"name": "Arrived", "clip": "idle"}],
              "transitions": [{"from": "any_state", "to": "Going", "conditions": [["Transition"]]},
                              {"from": "any_state", "to": "Riding", "conditions": [["StartBigMove"]]},
                              {"from": "any_state", "to": "Arrived", "conditions": [["EndMove"]]}]
            })"),
                           "event_test");
        lib.link();
    }

    // Makes n root objects called prefix0, prefix1 and so on, in the order of their index.
    std::vector<engine::Object*> objects(const std::string& prefix, int n, bool active) {
        std::vector<engine::Object*> out;
        for (int i = 0; i < n; ++i) out.push_back(scene.create_object(prefix + std::to_string(i), nullptr, active));
        return out;
    }
    static std::vector<engine::ObjectRef> refs(const std::vector<engine::Object*>& os) {
        return {os.begin(), os.end()};
    }
};

TEST_F(SceneEvents, SwitchesByIndexTakeTheFirstOfThatIndexOnly) {
    struct Case {
        int index;
        std::vector<bool> on;  // which of the three lists' objects are active afterwards
    };
    // Lists: index 1, index 2, index 1 again (never reached).
    const Case cases[] = {{1, {true, false, false}}, {2, {false, true, false}}, {7, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("Aktivieren(" + std::to_string(c.index) + ")");
        // A new holder for each case, so the components added for the last index are not searched
        // again.
        engine::Object* holder = scene.create_object("Holder");
        std::vector<std::vector<engine::Object*>> lists;
        for (int idx : {1, 2, 1}) {
            lists.push_back(objects("A", 2, false));
            auto* a = holder->add_component<Aktivator>();
            a->IndexAktivator = idx;
            a->DeaktivatedObjs = refs(lists.back());
        }
        // The call goes to the first component, whatever index is asked for. With index 2 the
        // second list comes on, so the method searches all Aktivator components on its object and
        // not just itself.
        holder->get_component<Aktivator>()->Aktivieren(c.index);
        for (std::size_t l = 0; l < lists.size(); ++l)
            for (engine::Object* o : lists[l]) EXPECT_EQ(o->active_self(), c.on[l]) << "list " << l;

        SCOPED_TRACE("Deaktivieren(" + std::to_string(c.index) + ")");
        std::vector<std::vector<engine::Object*>> shown;
        for (int idx : {1, 2, 1}) {
            shown.push_back(objects("D", 2, true));
            auto* d = holder->add_component<Deaktivator>();
            d->IndexDeaktivator = idx;
            d->DeaktivatedObjs = refs(shown.back());
        }
        // Called on the last component this time, to show that the starting point does not matter.
        // For index 1 that component would match as well, yet it is the first list that goes dark
        // and the third that stays.
        holder->get_components<Deaktivator>().back()->Deaktivieren(c.index);
        for (std::size_t l = 0; l < shown.size(); ++l)
            for (engine::Object* o : shown[l]) EXPECT_EQ(o->active_self(), !c.on[l]) << "list " << l;
    }
}

TEST_F(SceneEvents, CopiesGoToWorldPositionsAlsoUnderAParent) {
    engine::Object* tmpl = scene.create_template_object("Leaf");
    // An offset and a turn that must not show up in any copy: each one ends at the position asked
    // for, or at the origin if none was given, with rotation 0.
    tmpl->set_local_position({9, 9, 9});
    tmpl->set_local_rotation(30);
    engine::Object* parent = scene.create_object("Parent");
    // Away from the origin, so that world and local positions differ. A copy asked for at (4, 5,
    // 6) needs the local position (3, 3, 3) here; if the value were taken as local, the copy would
    // land at (5, 7, 9).
    parent->set_local_position({1, 2, 3});
    auto* creator = scene.create_object("Creator")->add_component<Creator>();
    creator->CreateObjekts = {tmpl};

    struct Case {
        const char* form;
        engine::Vec3 world;
        bool under_parent;
    };
    const Case cases[] = {{"index", {0, 0, 0}, false},
                          {"index, position", {4, 5, 6}, false},
                          {"index, parent", {0, 0, 0}, true},
                          {"index, position, parent", {4, 5, 6}, true},
                          {"Move, no parent", {-1, 2, 0}, false},
                          {"Move, parent", {-1, 2, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        const std::string form = c.form;
        if (form == "index") creator->CreateObj(0);
        if (form == "index, position") creator->CreateObj(0, engine::Vec3{4, 5, 6});
        if (form == "index, parent") creator->CreateObj(0, parent->ref());
        if (form == "index, position, parent") creator->CreateObj(0, engine::Vec3{4, 5, 6}, parent->ref());
        // Move takes its position and parent from fields and not from arguments. ParentObj may
        // stay unset, and the copy is then a root object.
        if (form.rfind("Move", 0) == 0) {
            auto* move = scene.create_object("Mover")->add_component<Move>();
            move->EventObjs = {tmpl};
            move->CreatePos = {-1, 2, 0};
            if (c.under_parent) move->ParentObj = parent;
            move->a_CreateObj(0);
        }
        engine::Object* copy = scene.find("Leaf(Clone)");
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->position(), c.world);
        EXPECT_EQ(copy->rotation(), 0);
        EXPECT_EQ(copy->parent(), c.under_parent ? parent : nullptr);
        // The next pass looks its copy up by the same name, so this one has to be gone by then.
        engine::destroy(copy);
        frame();
    }
    creator->CreateObj(3);  // past the list: a warning, nothing made
    EXPECT_TRUE(engine::log::find("no template at index 3"));
    EXPECT_EQ(scene.find("Leaf(Clone)"), nullptr);
}

TEST_F(SceneEvents, MoveShowsItsObjectsAndGoes) {
    auto hidden = objects("Hidden", 2, false);
    engine::Object* stage = scene.create_object("Stage");
    auto* move = stage->add_component<Move>();
    move->EventObjs = refs(hidden);
    move->ActivateObj(1);
    EXPECT_FALSE(hidden[0]->active_self());
    EXPECT_TRUE(hidden[1]->active_self());
    move->ActivateObj(-1);
    EXPECT_TRUE(engine::log::find("no object at index -1"));
    // Removes the whole object and not just the component, so move must not be used after this
    // call.
    move->a_Destroy();
    EXPECT_EQ(scene.find("Stage"), nullptr);
}

TEST_F(SceneEvents, TheOpeningCutSceneEmptiesTheSaveButTheLanguage) {
    struct Case {
        const char* name;
        bool resets;
    };
    // Only the exact name "Begin" clears the store. A copy of the same cut scene, "Begin(Clone)",
    // leaves the save as it is, so renaming the object changes what happens to the player's save.
    for (const Case c : {Case{"Begin", true}, Case{"Begin(Clone)", false}, Case{"Interlude", false}}) {
        SCOPED_TRACE(c.name);
        engine::store().set_string("LanguageName", "ru_RU");
        engine::store().set_string("SavedDayName", "Day_2");
        engine::store().set_int("HP", 4);
        // Inactive until the controller is set, so the component and its animator wake complete.
        engine::Object* cut = scene.create_object(c.name, nullptr, false);
        auto* cs = cut->add_component<CatScene>();
        cut->add_component<engine::Animator>()->controller = "event_test";
        cut->set_active(true);
        EXPECT_TRUE(engine::store().has_key("SavedDayName"));  // not before its first frame
        frame();
        EXPECT_EQ(engine::log::find("Parameters is Update!"), c.resets);
        EXPECT_EQ(engine::store().get_string("LanguageName"), "ru_RU");
        // Three keys were written above. The reset leaves the language alone, which makes one;
        // otherwise all three remain.
        EXPECT_EQ(engine::store().keys().size(), c.resets ? 1u : 3u);

        cs->on_press();  // a tap lets the cut scene go on
        frame();
        EXPECT_EQ(cut->get_component<engine::Animator>()->current_state(), "Going");
        cs->Destroy();
        frame();
        // The capture keeps growing, and the message of the first case would otherwise be found
        // again in the cases that must not reset.
        engine::log::clear_capture();
    }
}

TEST_F(SceneEvents, CutSceneShowsAndCreatesItsEventObjects) {
    engine::Object* shown = scene.create_object("Later", nullptr, false);
    engine::Object* tmpl = scene.create_template_object("DayTemplate");
    tmpl->set_local_position({5, 5, 0});
    engine::Object* cut = scene.create_object("Interlude", nullptr, false);
    auto* cs = cut->add_component<CatScene>();
    // One list serves both calls: entry 0 is an object of the scene that is shown where it stands,
    // entry 1 a template that is copied. The copy goes to the origin and not to the template's (5,
    // 5, 0).
    cs->EventObjects = {shown, tmpl};
    cut->set_active(true);
    cs->ActivateEventObj(0);
    EXPECT_TRUE(shown->active_self());
    cs->CreateEventObj(1);
    ASSERT_NE(scene.find("DayTemplate(Clone)"), nullptr);
    EXPECT_EQ(scene.find("DayTemplate(Clone)")->position(), (engine::Vec3{0, 0, 0}));
    cs->CreateEventObj(2);
    EXPECT_TRUE(engine::log::find("CreateEventObj: no object at index 2"));
    cs->on_press();  // before its first frame it has no state machine yet: nothing happens
}

// Sets up a ride over a gap, with the character at (0, 0), two cells away from the machine. Tests
// tap the button through on_press and play the part of the machine's clip themselves.
class MachineRide : public SceneEvents {
protected:
    void SetUp() override {
        SceneEvents::SetUp();
        // A gap between (0..2, 0) and (4, 0); the machine waits on (2, 0), its button on it.
        floor({"###.#", "##..#"});
        vera = make_character(0, 0);
        engine::Object* dock = scene.create_object("At_2_0_Machine", room);
        dock->set_local_position(character_test::lattice(2, 0));
        // Stays inactive until the switches, the animator and the button are attached, so that
        // Machine finds them when it wakes.
        machine = scene.create_object("Machine", dock, false);
        machine->add_component<Machine>();
        machine->add_component<engine::Animator>()->controller = "event_test";
        far_side = scene.create_object("FarTile", nullptr, false);
        auto* on = machine->add_component<Aktivator>();
        // Starts hidden. It should come on when the ride ends, which shows that EndMove runs the
        // switch on the machine's own object.
        on->DeaktivatedObjs = {far_side};
        auto* off = machine->add_component<Deaktivator>();
        off->IndexDeaktivator = 1;
        button_object = scene.create_object("Button", machine, false);
        button = button_object->add_component<MachineButton>();
        click = scene.create_template_object("Click");
        // The sound's copy is expected at this very position, unlike the copies made by Creator,
        // which drop the template's own.
        click->set_local_position({3, 3, 0});
        button->ButtonClickSound = click;
        button_object->set_active(true);
        machine->set_active(true);
        // The components get their first frame here, before a test taps the button.
        frame();
    }
    engine::Animator& machine_anim() const { return *machine->get_component<engine::Animator>(); }

    engine::Object* vera = nullptr;
    engine::Object* machine = nullptr;
    engine::Object* far_side = nullptr;
    engine::Object* button_object = nullptr;
    MachineButton* button = nullptr;
    engine::Object* click = nullptr;
};

// What a tap does depends on the distance. From (0, 0) it only makes the machine the focus and
// sends Vera to (1, 0), the cell next to it; there is no click and no ride yet.
TEST_F(MachineRide, ATapFromAfarWalksToTheMachine) {
    button->on_press();
    EXPECT_EQ(Map::Focus.get(), machine);
    EXPECT_TRUE(Character::isActive);
    walk_until_still();
    EXPECT_EQ(vera->local_position().xy(), character_test::lattice(1, 0));
    EXPECT_TRUE(Character::СontiguousLocation(button_object->ref()));
    EXPECT_EQ(scene.find("Click(Clone)"), nullptr);
}

TEST_F(MachineRide, CarriesVeraAcrossAndLetsHerOff) {
    button->on_press();
    walk_until_still();
    // The first tap brought her next to the machine, so this second one starts the ride. It takes
    // control away and hangs her under the machine, which is what makes her move along with it.
    button->on_press();
    EXPECT_FALSE(Character::isActive);
    EXPECT_EQ(vera->parent(), machine);
    ASSERT_NE(scene.find("Click(Clone)"), nullptr);
    EXPECT_EQ(scene.find("Click(Clone)")->position(), (engine::Vec3{3, 3, 0}));
    frame();
    EXPECT_EQ(machine_anim().current_state(), "Riding");
    EXPECT_EQ(animator().current_state(), "Stand");  // the test character's machine has no "Get" state

    button->on_press();  // a tap during the ride does not start it again
    // Forces another state, so that a trigger set by the extra tap would show: the frame would
    // then take the animator back to "Riding".
    machine_anim().play("Wait");
    frame();
    EXPECT_EQ(machine_anim().current_state(), "Wait");

    // The machine's clip moves it two cells on; Vera rides along.
    machine->set_local_position(machine->local_position() + engine::Vec3{1, 1, 0});
    // A step of (1, 1) is two cells along the first axis. Vera boarded from (1, 0) and keeps her
    // distance, so she is now at (3, 0), one cell behind the machine at (4, 0).
    const engine::Vec2 ahead = character_test::lattice(3, 0);
    EXPECT_EQ(vera->position().xy(), ahead);
    engine::log::clear_capture();
    // Stands in for the call at the end of the clip. It has to give control back, return Vera to
    // the room so that the machine no longer moves her, and work out her map cell anew, because
    // the ride moved her without a step of her own.
    machine->get_component<Machine>()->EndMove();
    EXPECT_TRUE(engine::log::find("Jetzt Character.isActive = False"));
    EXPECT_TRUE(Character::isActive);
    EXPECT_FALSE(Character::PlatformUpdate);
    EXPECT_TRUE(far_side->active_self());
    EXPECT_EQ(vera->parent(), room);
    EXPECT_EQ(Character::PosInMap, Map::IndexInMap(character_test::lattice(3, 0)));
    frame();
    EXPECT_EQ(machine_anim().current_state(), "Arrived");
}

TEST_F(SceneEvents, OpeningVariantsFollowTheMusic) {
    struct Case {
        const char* music;  // "" for none
        const char* log;
        bool blocker_goes;  // the blocker's object is destroyed
    };
    // Without music, or with some other music, the blocker stays and takes over: theme and seated
    // figure are destroyed, the standing character is shown, and its own sound and music are
    // turned on. With the named theme playing it removes itself and leaves the scene as it was.
    const Case cases[] = {{"", "!P0", false}, {"ThemeObj_NewMe (Begin)", "P1", true}, {"Other", "!P1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("music ") + c.music);
        engine::log::clear_capture();
        FonMusic::activeFonMusic = {};
        if (*c.music) {
            // Kept inactive, so the assignment below alone decides what counts as the playing
            // music.
            engine::Object* m = scene.create_object(c.music, nullptr, false);
            FonMusic::activeFonMusic = m->add_component<FonMusic>();
        }
        engine::Object* theme = scene.create_object("BeginTheme");
        engine::Object* sit = scene.create_object("SitVera");
        engine::Object* normal = scene.create_object("Vera", nullptr, false);
        engine::Object* blocker = scene.create_object("Blocker", nullptr, false);
        auto* source = blocker->add_component<engine::SoundSource>();
        // Sound and music are off at the start, so finding them on later shows that the blocker
        // enabled them.
        source->set_enabled(false);
        auto* music = blocker->add_component<FonMusic>();
        music->set_enabled(false);
        auto* b = blocker->add_component<Blocker_NewMe>();
        b->BeginTheme = theme;
        b->CharacterSit = sit;
        b->NormalCharacter = normal;
        // Taken before activation, because waking may destroy the object at once. The raw pointer
        // cannot tell, whereas the reference turns empty.
        engine::ObjectRef blocker_ref = blocker->ref();
        blocker->set_active(true);
        EXPECT_TRUE(engine::log::find(c.log));
        if (c.blocker_goes) {
            EXPECT_FALSE(blocker_ref);
            EXPECT_NE(scene.find("BeginTheme"), nullptr);
            EXPECT_FALSE(normal->active_self());
        } else {
            ASSERT_TRUE(blocker_ref);
            EXPECT_EQ(blocker->tag(), "CogiFonMusik");
            EXPECT_TRUE(source->enabled());
            EXPECT_TRUE(music->enabled());
            EXPECT_EQ(scene.find("BeginTheme"), nullptr);
            EXPECT_EQ(scene.find("SitVera"), nullptr);
            EXPECT_TRUE(normal->active_self());
            // The blocker's object remains as the source of the music, but its script is removed,
            // and that is complete only after a frame.
            frame();
            EXPECT_EQ(blocker->get_component<Blocker_NewMe>(), nullptr);
        }
        // The playing music is static state and the names are used again in the next pass, so
        // leftovers would be found in place of the new objects. Some of these objects are already
        // gone, depending on the case.
        FonMusic::activeFonMusic = {};
        engine::destroy(normal);
        engine::destroy(blocker_ref);
        for (const char* left : {"BeginTheme", "SitVera", c.music}) engine::destroy(scene.find(left));
        frame();
    }
}

TEST_F(SceneEvents, TheSeatedOpeningStepsAsideForItsTheme) {
    for (const char* playing : {"ThemeObj_NewMe", "ThemeObj_NewMe (Begin)", ""}) {
        SCOPED_TRACE(std::string("music ") + playing);
        FonMusic::activeFonMusic = {};
        if (*playing) {
            engine::Object* m = scene.create_object(playing, nullptr, false);
            FonMusic::activeFonMusic = m->add_component<FonMusic>();
        }
        // The match is on the whole name. "ThemeObj_NewMe (Begin)" starts with the same text but
        // must not count, so a comparison by prefix would break the second case.
        const bool blocks = std::string(playing) == "ThemeObj_NewMe";
        engine::Object* sit = scene.create_object("SitVera");
        engine::Object* normal = scene.create_object("Vera", nullptr, false);
        engine::Object* blocker = scene.create_object("Blocker", nullptr, false);
        auto* b = blocker->add_component<Bloker_BeginNewMe>();
        b->SitCharacter = sit;
        b->NormalCharacter = normal;
        engine::ObjectRef blocker_ref = blocker->ref();
        blocker->set_active(true);
        // The outcome is read after a frame. On a match the blocker and the seated figure are gone
        // and the standing character is shown; otherwise only the script leaves its object, and
        // both figures stay as they were.
        frame();
        EXPECT_EQ(!blocker_ref, blocks);
        EXPECT_EQ(scene.find("SitVera") == nullptr, blocks);
        EXPECT_EQ(normal->active_self(), blocks);
        if (!blocks) {
            EXPECT_EQ(blocker->get_component<Bloker_BeginNewMe>(), nullptr);
        }
        FonMusic::activeFonMusic = {};
        engine::destroy(normal);
        engine::destroy(blocker_ref);
        for (const char* left : {"SitVera", playing}) engine::destroy(scene.find(left));
        frame();
    }
}

}  // namespace
