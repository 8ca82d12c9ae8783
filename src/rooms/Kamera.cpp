#include "rooms/Kamera.h"

#include "engine/core/scene.h"
#include "world/world_links.h"

bool Kamera::isTransition = false;
engine::Ref<engine::Animator> Kamera::anim;

void Kamera::describe(engine::ClassBuilder<Kamera>& c) {
    c.class_field("isTransition", &Kamera::isTransition);
    c.class_field("anim", &Kamera::anim);
    world_links().transition_checks.push_back([] { return isTransition; });
    // The character's death plays the camera's death clip too.
    world_links().died.push_back([] {
        if (anim) anim->set_trigger("Die");
    });
}
