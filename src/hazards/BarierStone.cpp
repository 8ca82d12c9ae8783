/*
 * Copies the sound object at its own position and rotation, not the barrier's, when the clip's
 * event fires; without a sound the event does nothing.
 */
#include "hazards/BarierStone.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void BarierStone::CreateOpenSound() {
    engine::Object* sound = OpenBarierSoundObj.get();
    if (!sound) return;
    engine::instantiate(sound, sound->position(), sound->rotation());
}

void BarierStone::describe(engine::ClassBuilder<BarierStone>& c) {
    c.field("OpenBarierSoundObj", &BarierStone::OpenBarierSoundObj);
    c.event("CreateOpenSound", &BarierStone::CreateOpenSound);
}
