#pragma once
// The press handling both answers of the question panel share; P is "L" or "R", the panel's bool
// that draws that answer pressed.
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace question_answer {

template <class B>
void created(B& b) {
    engine::Object* parent = b.object().parent();
    b.anim = parent ? parent->template get_component<engine::Animator>() : nullptr;
}

template <class B>
void press(B& b, const char* P) {
    if (b.ButtonClickSoundObj) engine::instantiate(b.ButtonClickSoundObj);
    if (b.anim) b.anim->set_bool(P, true);
    b.isDown = true;
    b.isEnter = true;
}

template <class B>
void leave(B& b, const char* P) {
    if (b.anim) b.anim->set_bool(P, false);
    b.isEnter = false;
}

template <class B>
void enter(B& b, const char* P) {
    if (!b.isDown) return;
    if (b.ButtonClickSoundObj) engine::instantiate(b.ButtonClickSoundObj);
    b.isEnter = true;
    if (b.anim) b.anim->set_bool(P, true);
}

template <class B>
void release(B& b) {
    const bool act = b.isDown && b.isEnter;
    b.isDown = false;
    b.isEnter = false;
    if (act) b.Event();
}

// The state machine of the menu that asked (item 0), or none.
template <class B>
engine::Animator* asking_menu(B& b) {
    if (b.EventObjekts.empty() || !b.EventObjekts[0]) return nullptr;
    return b.EventObjekts[0]->template get_component<engine::Animator>();
}

}  // namespace question_answer
