/*
 * Fires the StartFront trigger when its object starts; without an animator nothing happens.
 */
#include "staging/FrontObj.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"

void FrontObj::on_start() {
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_trigger("StartFront");
}

void FrontObj::describe(engine::ClassBuilder<FrontObj>&) {}
