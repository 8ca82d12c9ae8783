/*
 * Turns a tap on the button into either a walk to the machine or the start of its ride. The ride
 * begins only when the character stands next to the button: she is parented to the machine,
 * control is switched off, and the machine's animator takes over.
 */
#include "story/MachineButton.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/Map.h"

void MachineButton::on_press() {
    // A tap while riding (or in any other scene that holds the player) must not start the machine again.
    if (!Character::isActive) return;
    engine::Object* machine = object().parent();
    if (!Character::СontiguousLocation(object_ref())) {
        // The walk goes to the machine, the button's parent, while the neighbour test above uses
        // the button itself.
        if (machine) Map::MoveTo(machine->ref());
        return;
    }
    if (engine::Object* sound = ButtonClickSound.get()) engine::instantiate(sound, sound->position(), sound->rotation());
    Character::LookTo(object_ref());
    if (Character::anim) Character::anim->set_trigger("Get");
    Character::isActive = false;
    if (engine::Object* rider = Character::tran.get(); rider && machine) rider->set_parent(machine, true);
    if (auto* a = machine ? machine->get_component<engine::Animator>() : nullptr) a->set_trigger("StartBigMove");
}

void MachineButton::describe(engine::ClassBuilder<MachineButton>& c) {
    c.field("ButtonClickSound", &MachineButton::ButtonClickSound);
}
