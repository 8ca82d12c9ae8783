/*
 * Counts presses in i: at 0 a press fires the Transition trigger, at 1 it asks the device to quit.
 */
#include "staging/LocationEnd.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/services/device.h"

void LocationEnd::on_press() {
    if (i == 1) {
        engine::Device::request_quit();
        engine::log::info("Exit");
    } else if (i == 0) {
        if (auto* anim = object().get_component<engine::Animator>()) anim->set_trigger("Transition");
        // Set even without an animator, so the next press still quits.
        i = 1;
    }
}

void LocationEnd::describe(engine::ClassBuilder<LocationEnd>& c) {
    c.field("i", &LocationEnd::i);
}
