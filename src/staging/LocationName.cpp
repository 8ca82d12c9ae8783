#include "staging/LocationName.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/Kamera.h"
#include "world/Character.h"

void LocationName::on_start() {
    Character::isActive = false;
    // Its place is taken relative to the camera, so it shows where the card was laid out on screen.
    if (engine::Object* camera = Kamera::Obj.get()) object().set_parent(camera, false);
}

void LocationName::on_press() {
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_trigger("End");
}

void LocationName::CreateLocationSound() {
    if (LocationSoundObj) engine::instantiate(LocationSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
}

void LocationName::Destroy() {
    Character::isActive = true;
    engine::destroy(&object());
}

void LocationName::describe(engine::ClassBuilder<LocationName>& c) {
    c.field("LocationSoundObj", &LocationName::LocationSoundObj);
    c.event("CreateLocationSound", &LocationName::CreateLocationSound);
    c.event("Destroy", &LocationName::Destroy);
}
