/*
 * Borrows the active room for a scaling animation: on_created hangs the room under the effect and
 * triggers the animator, and Destroy, exposed as an event, resets the scales, passes the room up
 * and removes the effect.
 */
#include "rooms/RescaleEffect.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

bool RescaleEffect::ForCogiSpace = false;

void RescaleEffect::on_created() {
    engine::Object& self = object();
    auto* a = self.get_component<engine::Animator>();
    if (a) a->set_bool("SizePlus", true);
    // ForCogiSpace is read during creation, so it has to be set before the effect is instantiated.
    if (engine::Object* space = engine::find_with_tag(ForCogiSpace ? "CogiSpace" : "Space"))
        space->set_parent(&self, true);
    if (a) {
        a->set_bool("Cogi", ForCogiSpace);
        a->set_trigger("IsInit");
    }
}

void RescaleEffect::Destroy() {
    engine::Object& self = object();
    self.set_local_scale({1, 1, 1});
    if (engine::Object* space = self.child(0)) {
        space->set_local_scale({1, 1, 1});
        // Moved out first, so the room is no longer a child when the effect is destroyed.
        space->set_parent(self.parent(), true);
    }
    engine::destroy(&self);
}

void RescaleEffect::describe(engine::ClassBuilder<RescaleEffect>& c) {
    c.class_field("ForCogiSpace", &RescaleEffect::ForCogiSpace);
    c.event("Destroy", &RescaleEffect::Destroy);
}
