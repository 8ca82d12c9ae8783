/*
 * A press swaps this object for StandartButtons; the notice closes even when that reference is
 * empty.
 */
#include "fight/RunImpossoble.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

void RunImpossoble::on_press() {
    object().set_active(false);
    if (engine::Object* buttons = StandartButtons.get()) buttons->set_active(true);
}

void RunImpossoble::describe(engine::ClassBuilder<RunImpossoble>& c) {
    c.field("StandartButtons", &RunImpossoble::StandartButtons);
}
