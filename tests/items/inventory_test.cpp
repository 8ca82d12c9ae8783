// The inventory's slots, keys, boxes, the flash and the inventory panel's button and close control.
#include <gtest/gtest.h>

#include "character/character_scene.h"
#include "engine/animation/animation_library.h"
#include "items/Box.h"
#include "items/GetFlash.h"
#include "items/Inventar.h"
#include "items/InventarButton.h"
#include "items/InventarExit.h"
#include "items/Key.h"

namespace {

// Fixture for the inventory tests, with a fresh object for each TEST_F. Inventar::Slots is static
// and outlives a fixture, so a test either fills it through slots() before using it or, as the
// button test does, lets the component under test fill it.
class Inventory : public character_test::CharacterScene {
protected:
    void SetUp() override {
        CharacterScene::SetUp();
        auto& lib = engine::animation_library();
        // One controller serves both animators of the button test. It has a single state and no
        // transitions, because the tests only read the Down and Sleep flags back.
        lib.add_controller("button_test", engine::Json::parse(R"({
              "parameters": [{"name": "Down", "type": "bool"}, {"name": "Sleep", "type": "bool"},
                             {"name": "Open", "type": "trigger"}],
              "states": [{"name": "Idle", "clip": "idle"}]})"),
                           "button_test");
        lib.link();
        // Sprites are registered under a prefixed name, so item("a") looks up "items:a". The tests
        // compare the sprite pointers, not the names.
        for (const char* k : {"a", "b", "c", "box_open"}) {
            engine::Sprite s;
            s.name = std::string("items:") + k;
            engine::assets().add_sprite(s);
        }
        // A floor of three by three tiles with the character in the middle, so tile_at(2, 1),
        // where the box and the key go, is right beside her.
        floor({"###", "###", "###"});
        make_character(1, 1);
    }
    static const engine::Sprite* item(const char* k) { return engine::assets().sprite(std::string("items:") + k); }

    // Slots holding the given items (nullptr for an empty one).
    void slots(const std::vector<const engine::Sprite*>& items) {
        // Clearing first lets one test call this several times, each call replacing the whole
        // inventory and not adding to it.
        Inventar::Slots.clear();
        for (const engine::Sprite* s : items) {
            auto* r = scene.create_object("Slot")->add_component<engine::SpriteRenderer>();
            r->sprite = s;
            Inventar::Slots.emplace_back(r);
        }
    }
    // Reads the slots in order with nullptr for an empty one, so comparing the whole list checks
    // the position of each item as well as its presence.
    static std::vector<const engine::Sprite*> carried() {
        std::vector<const engine::Sprite*> out;
        for (auto& s : Inventar::Slots) out.push_back(s->sprite);
        return out;
    }
};

TEST_F(Inventory, AddFillsTheFirstEmptySlotAndRemoveEmptiesEverySlotOfTheItem) {
    using List = std::vector<const engine::Sprite*>;
    slots({item("a"), nullptr, item("b")});
    Inventar::Add(item("c"));
    EXPECT_EQ(carried(), (List{item("a"), item("c"), item("b")}));
    Inventar::Add(item("a"));
    EXPECT_EQ(carried(), (List{item("a"), item("c"), item("b")})) << "full slots drop the item";

    // The item lies on both sides of another one: a removal that stopped at the first match, or
    // moved "b" forward, would give a different list.
    slots({item("a"), item("b"), item("a")});
    Inventar::Remove(item("a"));
    EXPECT_EQ(carried(), (List{nullptr, item("b"), nullptr})) << "no closing of gaps";
}

TEST_F(Inventory, FindAndIsNoEmptyLookForExactlyThatPicture) {
    struct Case {
        std::vector<const engine::Sprite*> held;
        bool findsA, notEmpty;
    };
    // The second row is not empty yet lacks "a", which separates the two questions. The third has
    // its item behind an empty slot, so neither search may stop at the first slot.
    const Case cases[] = {
        {{nullptr, nullptr}, false, false},
        {{item("b"), nullptr}, false, true},
        {{nullptr, item("a")}, true, true},
    };
    for (const Case& c : cases) {
        slots(c.held);
        EXPECT_EQ(Inventar::FindKeyInInventar(item("a")), c.findsA);
        EXPECT_EQ(Inventar::IsNoEmpty(), c.notEmpty);
    }
}

TEST_F(Inventory, ABoxGivesItsItemOnceWithItsFlashAndOpenPicture) {
    slots({nullptr, nullptr});
    engine::Object* flash = scene.create_template_object("Flash");
    flash->add_component<GetFlash>();
    scene.create_template_object("Item", flash)->add_component<engine::SpriteRenderer>();
    // The box is created switched off and activated only after its fields and renderer are in
    // place.
    engine::Object* o = scene.create_object("Box", tile_at(2, 1), false);
    o->set_local_position({0, 0, 4});
    auto* box = o->add_component<Box>();
    box->GettedElementSprite = item("a");
    box->OpenBoxSprite = item("box_open");
    box->GetFlashObj = flash;
    o->add_component<engine::SpriteRenderer>();
    o->set_active(true);
    frame();

    // Two slots are free, so a second gift would show up as {a, a} instead of {a, nullptr}.
    box->on_press();
    box->on_press();
    EXPECT_EQ(carried(), (std::vector<const engine::Sprite*>{item("a"), nullptr}));
    EXPECT_EQ(o->get_component<engine::SpriteRenderer>()->sprite, item("box_open"));
    engine::Object* shown = scene.find("Flash(Clone)");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->child(0)->get_component<engine::SpriteRenderer>()->sprite, item("a"));
    EXPECT_EQ(shown->position(), (o->position() + engine::Vec3{0, 0, -1})) << "in front of the box";
    shown->get_component<GetFlash>()->Destroy();
    EXPECT_EQ(scene.find("Flash(Clone)"), nullptr);
}

TEST_F(Inventory, AKeyIsTakenOnlyWhileTheCharacterStandsStillNextToIt) {
    slots({nullptr});
    engine::Object* o = scene.create_object("Key", tile_at(2, 1), false);
    o->set_tag("Key");
    o->add_component<Key>();
    scene.create_object("KeySprite", o)->add_component<engine::SpriteRenderer>()->sprite = item("b");
    o->set_active(true);
    // An offset of 0.2 from the resting position puts her between two tiles; setting x back to 0
    // below ends the step.
    ChSprite::tran->set_local_position({0.2f, 0, -10});
    o->get_component<Key>()->on_press();
    EXPECT_FALSE(Inventar::IsNoEmpty()) << "mid-step she does not take it";
    ChSprite::tran->set_local_position({0, 0, -10});
    Character::isActive = false;
    o->get_component<Key>()->on_press();
    EXPECT_FALSE(Inventar::IsNoEmpty()) << "held, she does not take it";
    Character::isActive = true;
    // The reference is taken before the successful press because that press destroys the key.
    // Afterwards the raw pointer must not be used, while the reference can still be tested and
    // turns false.
    engine::ObjectRef keyRef = o->ref();
    o->get_component<Key>()->on_press();
    EXPECT_EQ(carried()[0], item("b"));
    EXPECT_FALSE(keyRef) << "a taken key is gone";
}

TEST_F(Inventory, TheButtonTakesThePanelsSlotsAndHoldsTheCharacterUntilToNormal) {
    engine::Object* canvas = scene.create_object("Canvas");
    engine::Object* pause = scene.create_object("PouseButton", canvas, false);
    pause->add_component<engine::Animator>()->controller = "button_test";
    pause->set_active(true);
    engine::Object* button = scene.create_object("InventarButton", canvas, false);
    button->add_component<engine::Animator>()->controller = "button_test";
    auto* b = button->add_component<InventarButton>();
    engine::Object* panel = scene.create_object("InventarPanel", button);
    panel->set_active(false);
    engine::Object* slotsObject = scene.create_object("Slots", panel);
    for (int i = 0; i < 3; ++i) scene.create_object("S" + std::to_string(i), slotsObject)->add_component<engine::SpriteRenderer>();
    engine::Object* exit = scene.create_object("Exit", button, false);
    auto* e = exit->add_component<InventarExit>();
    exit->set_active(true);
    button->set_active(true);
    // Two steps are still queued. Opening the panel must leave an empty string in the optional,
    // which is not the same as an optional without a value.
    Character::Way = "RR";
    // Slots is not filled by hand here; after this frame the button must have collected the three
    // renderers in child order, so Slots[1] belongs to child(1).
    frame();
    ASSERT_EQ(Inventar::Slots.size(), 3u) << "the closed panel's slots count too";
    EXPECT_EQ(Inventar::Slots[1].object(), slotsObject->child(1)->ref());

    b->on_press();
    EXPECT_FALSE(Character::isActive);
    EXPECT_EQ(Character::Way, std::optional<std::string>(""));
    EXPECT_TRUE(InventarButton::anim->get_bool("Down"));
    EXPECT_TRUE(InventarButton::pouseAnim->get_bool("Sleep"));

    e->on_press();
    EXPECT_FALSE(InventarButton::anim->get_bool("Down"));
    EXPECT_FALSE(InventarButton::pouseAnim->get_bool("Sleep"));
    EXPECT_FALSE(Character::isActive) << "until the closing clip ends";
    // Called by hand in place of the end of the closing clip. The exit control lowers the flags,
    // but only this call gives control back.
    b->ToNormal();
    EXPECT_TRUE(Character::isActive);
}

}  // namespace
