/*
 * Swaps one space for another through two animation events that must come in order. The first
 * shows the circle, stops the old character's animator and activates the new space, so both spaces
 * are active for a while. The second deactivates the old space, initialises the new space's
 * character and rebuilds the map. The two share SpaceObj, ToCogi and the camera objects found by
 * path below the day's root.
 */
#include "rooms/DopCogitation.h"

#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/Map.h"

bool DopCogitation::Transition = false;

void DopCogitation::on_created() {
    anim = engine::Ref<engine::Animator>(object().ref());
}

// Walks up two levels, so for day/space/this it gives the day. It is null when a level is missing,
// and the callers then skip the camera steps.
engine::Object* DopCogitation::day() const {
    engine::Object* space = object().parent();
    return space ? space->parent() : nullptr;
}

void DopCogitation::set_camera_look(bool inTransition) {
    engine::Object* root = day();
    engine::Object* inventar = root ? root->find_child("Camera/Inventar") : nullptr;
    if (auto* a = inventar ? inventar->get_component<engine::Animator>() : nullptr)
        a->set_bool("CogiTransition", inTransition);
}

void DopCogitation::a_ActivateNewSpace() {
    engine::Object* next = SpaceObj.get();
    if (!next) {
        engine::log::warning("DopCogitation on " + object().path() + ": no SpaceObj; the space stays as it is");
        return;
    }
    if (CogiTranObj) {
        // The circle takes x and y from the marker object, or from this object when no marker is
        // set; its z is fixed at -25 either way.
        const engine::Object* at = ParentCogiTranObj.get();
        const engine::Vec3 p = at ? at->position() : object().position();
        engine::instantiate(CogiTranObj, engine::Vec3{p.x, p.y, -25}, 0.0f);
    }
    if (engine::Animator* a = Character::anim.get()) a->set_enabled(false);
    Map::PlatformsPos.clear();
    Transition = true;
    engine::Object* root = day();
    // Leaving a thought space hides the backdrop now, at the first event; entering one shows it
    // only at the second.
    if (!ToCogi) {
        if (engine::Object* fon = root ? root->find_child("Camera/CamFon") : nullptr) fon->set_active(false);
    }
    set_camera_look(true);
    next->set_active(true);
    Character::isActive = false;
}

void DopCogitation::a_DeactivateOldSpace() {
    engine::Object* root = day();
    if (ToCogi) {
        if (engine::Object* fon = root ? root->find_child("Camera/CamFon") : nullptr) fon->set_active(true);
    }
    set_camera_look(false);
    // Read before the old space goes: this behaviour goes with it.
    engine::Object* next = SpaceObj.get();
    // The comparison keeps the space active when SpaceObj names the very space this object is in.
    if (engine::Object* old = object().parent(); old && old != next) old->set_active(false);
    if (engine::Object* ch = next ? next->find_child("Character") : nullptr) {
        if (auto* character = ch->get_component<Character>()) character->Init();
        // Children are taken by position here: the first child of the character carries
        // ChComponents and the animator, and its first child carries ChSprite.
        if (engine::Object* components = ch->child(0)) {
            if (auto* poses = components->get_component<ChComponents>()) poses->Init();
            if (auto* a = components->get_component<engine::Animator>()) a->set_enabled(true);
            if (engine::Object* sprite = components->child(0))
                if (auto* s = sprite->get_component<ChSprite>()) s->Init();
        }
    }
    // Emptied a second time, so that positions recorded since the first event are dropped before
    // UpdateMap runs.
    Map::PlatformsPos.clear();
    Map::isNullPos = true;
    Map::UpdateMap();
}

void DopCogitation::describe(engine::ClassBuilder<DopCogitation>& c) {
    c.field("SpaceObj", &DopCogitation::SpaceObj);
    c.field("CogiTranObj", &DopCogitation::CogiTranObj);
    c.field("ParentCogiTranObj", &DopCogitation::ParentCogiTranObj);
    c.field("ToCogi", &DopCogitation::ToCogi);
    c.class_field("Transition", &DopCogitation::Transition);
    c.event("a_ActivateNewSpace", &DopCogitation::a_ActivateNewSpace);
    c.event("a_DeactivateOldSpace", &DopCogitation::a_DeactivateOldSpace);
}
