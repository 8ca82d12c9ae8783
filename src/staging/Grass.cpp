/*
 * Delays a tuft's sway by its position: SetSleepTime stops the animator and sets the countdown,
 * and on_frame runs it down, then starts the animator and disables the behaviour.
 */
#include "staging/Grass.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"

void Grass::on_enabled() {
    SetSleepTime();
}

void Grass::SetSleepTime() {
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_enabled(false);
    engine::Vec3 p = object().position();
    // At x = -3, y = 3 this gives 0.7 seconds; at x = 6, y = 0 it gives -0.1, so there is no wait.
    SleepTime = (p.y - p.x) / 15.0f + 0.3f;
    // Enabling a disabled tuft runs on_enabled, which lands here again with the same result.
    if (!enabled()) set_enabled(true);
}

void Grass::on_frame() {
    if (SleepTime > 0) {
        SleepTime -= engine::time::delta();
        if (SleepTime > 0) return;
    }
    set_enabled(false);
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_enabled(true);
}

void Grass::describe(engine::ClassBuilder<Grass>& c) {
    c.field("SleepTime", &Grass::SleepTime);
    c.event("SetSleepTime", &Grass::SetSleepTime);
}
