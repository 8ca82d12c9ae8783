/*
 * Opens a box and hands its item to the inventory, or sends the character towards the box when a
 * tap cannot open it. Taps and the dialogue link set up in describe both end in Get, whose Open
 * flag keeps the item from being given twice.
 */
#include "items/Box.h"

#include "dialogue/Talker.h"
#include "dialogue/dialogue_links.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "items/GetFlash.h"
#include "items/Inventar.h"
#include "world/Character.h"
#include "world/Map.h"

void Box::on_start() {
    engine::Object& self = object();
    anim = self.get_component<engine::Animator>() ? engine::Ref<engine::Animator>(self.ref()) : nullptr;
}

void Box::on_press() {
    // A talking box is opened by its dialogue.
    if (object().get_component<Talker>()) return;
    if (Character::isActive && Character::СontiguousLocation(object_ref())) {
        Get();
    } else {
        Map::MoveTo(object_ref());
    }
}

void Box::Get() {
    // Open is also a content field, so a box can start out opened and then gives nothing.
    if (Open) return;
    engine::Object& self = object();
    if (anim) anim->set_trigger("Open");
    Open = true;
    // GetFlash::on_created copies this static into its picture, so it must be set before the flash
    // is instantiated below.
    GetFlash::ActiveKeySprite = GettedElementSprite;
    if (OpenBoxSoundObj) engine::instantiate(OpenBoxSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (GetFlashObj) {
        // One unit less in z than the box: a box at z 2 puts its flash at z 1.
        engine::Vec3 inFront = self.position() + engine::Vec3{0, 0, -1};
        engine::instantiate(GetFlashObj, inFront, 0.0f);
    }
    if (Character::anim) Character::anim->set_trigger("Get");
    Inventar::Add(GettedElementSprite);
    if (OpenBoxSprite) {
        if (auto* r = self.get_component<engine::SpriteRenderer>()) r->sprite = OpenBoxSprite;
    }
    if (auto* talker = self.get_component<Talker>()) talker->BranchName = "BoxOpen";
}

void Box::describe(engine::ClassBuilder<Box>& c) {
    c.field("GettedElementSprite", &Box::GettedElementSprite);
    c.field("GetFlashObj", &Box::GetFlashObj);
    c.field("OpenBoxSprite", &Box::OpenBoxSprite);
    c.field("OpenBoxSoundObj", &Box::OpenBoxSoundObj);
    c.field("Open", &Box::Open);
    // "[E2]" in a dialogue opens the talker's box.
    dialogue_links().open_box = [](engine::Object& talker) {
        auto* box = talker.get_component<Box>();
        if (box) box->Get();
        // True means that the talker has a box, even one that was already open and gave nothing.
        return box != nullptr;
    };
}
