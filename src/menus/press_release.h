#pragma once
// The press-and-release buttons of the menus: a press draws the button down with a click, sliding off
// lifts it (a click again on coming back), and only a release over the button runs its Event. Each
// button class keeps its own fields (anim, isDown, isEnter, its click sound) as the content names them.
#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace press_release {

template <class B>
void start(B& b) {
    b.anim = b.object().template get_component<engine::Animator>();
}

template <class B>
void press(B& b, engine::ObjectRef clickSound) {
    if (clickSound) engine::instantiate(clickSound);
    if (b.anim) b.anim->set_bool("isDown", true);
    b.isDown = true;
    b.isEnter = true;
}

template <class B>
void leave(B& b) {
    if (b.anim) b.anim->set_bool("isDown", false);
    b.isEnter = false;
}

template <class B>
void enter(B& b, engine::ObjectRef clickSound) {
    if (!b.isDown) return;
    if (clickSound) engine::instantiate(clickSound);
    b.isEnter = true;
    if (b.anim) b.anim->set_bool("isDown", true);
}

template <class B>
void release(B& b) {
    const bool act = b.isDown && b.isEnter;
    b.isDown = false;
    b.isEnter = false;
    if (act) b.Event();
}

inline engine::Animator* animator_of(engine::Object* o) {
    return o ? o->get_component<engine::Animator>() : nullptr;
}

inline engine::Animator* animator_of(const engine::ObjectRef& o) {
    return animator_of(o.get());
}

}  // namespace press_release

// The hooks of one press-and-release button class, in its class body.
#define PRESS_RELEASE_HOOKS(SOUND)                                                 \
    void on_start() override { press_release::start(*this); }                      \
    void on_press() override { press_release::press(*this, SOUND); }               \
    void on_pointer_leave() override { press_release::leave(*this); }              \
    void on_pointer_enter() override { press_release::enter(*this, SOUND); }       \
    void on_release() override { press_release::release(*this); }
