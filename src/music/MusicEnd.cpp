/*
 * Finds the music by the object name FonMusic and fires its animator's Destroy trigger, leaving
 * the removal itself to that object's animation.
 */
#include "music/MusicEnd.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

void MusicEnd::on_press() {
    if (TouchActivate) EventActivate();
}

// Static, so code without a MusicEnd object can call it too. The search goes by name and does not
// consult FonMusic::Active.
void MusicEnd::EventActivate() {
    engine::Object* music = engine::find_object("FonMusic");
    auto* anim = music ? music->get_component<engine::Animator>() : nullptr;
    if (!anim) {
        // Nothing to end: the music may already have been stopped by the player.
        engine::log::info("MusicEnd: no object \"FonMusic\" with an animation state machine; no music to end");
        return;
    }
    anim->set_trigger("Destroy");
}

void MusicEnd::ActivateFromEvent() {
    EventActivate();
}

void MusicEnd::describe(engine::ClassBuilder<MusicEnd>& c) {
    c.field("TouchActivate", &MusicEnd::TouchActivate);
    c.event("EventActivate", &MusicEnd::ActivateFromEvent);
}
