/*
 * Runs a button whose kind is chosen by ButtonIndex. Kind 1 acts at once on the press, while kind
 * 2 is armed by the press and launches its event on a release over the button. The Enter and Down
 * flags carry the state of kind 2 between the pointer callbacks.
 */
#include "menus/ButtonEvent.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"
#include "world/Character.h"

void ButtonEvent::on_start() {
    engine::Object& self = object();
    // Kind 2 drives the grandparent's animator and kind 1 its own. Other kinds leave anim empty,
    // so it is tested before each use.
    if (ButtonIndex == 2) {
        engine::Object* parent = self.parent();
        engine::Object* grandparent = parent ? parent->parent() : nullptr;
        anim = grandparent ? grandparent->get_component<engine::Animator>() : nullptr;
    } else if (ButtonIndex == 1) {
        anim = self.get_component<engine::Animator>();
    }
}

void ButtonEvent::on_press() {
    if (ButtonIndex == 1) {
        if (anim) {
            anim->set_trigger("Disappearance");
            anim->set_trigger("ActivateButton");
        }
        FonMusic::SetStatus(u'N');
    } else if (ButtonIndex == 2) {
        if (anim) anim->set_trigger("Down");
        Enter = true;
        // Down lasts from press to release, while Enter follows the pointer. Press, leave, return
        // and release gives Enter true, false, true and launches; press, leave and release does
        // not.
        Down = true;
    } else if (ButtonIndex == 0) {
        engine::log::warning("Команда не назначена!");
    } else {
        engine::log::warning("Команда \"" + std::to_string(ButtonIndex) + "\" не опознана!");
    }
}

void ButtonEvent::on_pointer_leave() {
    // Down is kept here, so that coming back with the press still held can set Enter again.
    if ((ButtonIndex == 2 || ButtonIndex == 3) && Down) {
        if (anim) anim->set_trigger("Exit");
        Enter = false;
    }
}

void ButtonEvent::on_pointer_enter() {
    if (ButtonIndex == 2 && Down) {
        if (anim) anim->set_trigger("Down");
        Enter = true;
    }
}

void ButtonEvent::on_release() {
    if (ButtonIndex != 2) return;
    // A release away from the button cancels the press, and clearing both flags makes the next one
    // start afresh.
    if (!Down || !Enter) {
        Down = false;
        Enter = false;
        return;
    }
    if (EventObj) engine::instantiate(EventObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (anim) {
        anim->set_trigger("InactivateButton");
        anim->set_trigger("Appearance");
    }
    Character::Way = std::string();
    Enter = false;
    Down = false;
    FonMusic::SetStatus(u'L');
    // The launched event gives control back.
    Character::isActive = false;
}

void ButtonEvent::describe(engine::ClassBuilder<ButtonEvent>& c) {
    c.field("ButtonIndex", &ButtonEvent::ButtonIndex);
    c.field("EventObj", &ButtonEvent::EventObj);
    c.field("Enter", &ButtonEvent::Enter);
    c.field("Down", &ButtonEvent::Down);
}
