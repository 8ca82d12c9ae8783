/*
 * Saves the game when the star is tapped from next to it or when the arrival reaction for its tag
 * fires. Both ways end in Activate, which marks the star, plays its effects and calls
 * SaveManager::Save. Describing the class also installs Load and Save as the room code's hooks.
 */
#include "story/SaveStar.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"
#include "story/SaveManager.h"
#include "world/Character.h"
#include "rooms/room_links.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"

void SaveStar::on_start() {
    // The animator is looked up first; SetStandartVisible does nothing while anim is empty.
    anim = engine::Ref<engine::Animator>(object().ref());
    SetStandartVisible();
}

void SaveStar::on_press() {
    if (!Character::isActive) return;
    if (Character::СontiguousLocation(object_ref())) {
        Activate();
    } else {
        Map::MoveTo(object_ref());
    }
}

void SaveStar::SetStandartVisible() {
    if (anim) anim->set_bool("Saved", Saved);
}

void SaveStar::Activate() {
    FonMusic::SetStatus(u'F');
    // Kept in the field as well, so that the next room entry, which calls SetStandartVisible, does
    // not clear the animator flag.
    Saved = true;
    if (FlashSoundObj) engine::instantiate(FlashSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (anim) {
        anim->set_trigger("Save");
        anim->set_bool("Saved", true);
    }
    if (Character::anim) Character::anim->set_trigger("Get");
    SaveManager::Save();
}

void SaveStar::describe(engine::ClassBuilder<SaveStar>& c) {
    c.field("FlashSoundObj", &SaveStar::FlashSoundObj);
    c.field("Saved", &SaveStar::Saved);
    arrival_reactions::add<SaveStar>("SaveStar", &SaveStar::Activate);
    // A room entered through a door shows its save point as it last was.
    room_links().room_entered.push_back([] {
        if (engine::Object* star = engine::find_with_tag("SaveStar")) {
            if (auto* s = star->get_component<SaveStar>()) s->SetStandartVisible();
        }
    });
    room_links().load_saved_game = &SaveManager::Load;
    room_links().save_game = &SaveManager::Save;
}
