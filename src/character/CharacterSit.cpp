#include "character/CharacterSit.h"

#include "engine/animation/animator.h"
#include "engine/areas/circle_area.h"
#include "engine/core/object.h"

void CharacterSit::on_press() {
    // Without its click area it cannot be pressed again.
    if (auto* area = object().get_component<engine::CircleArea>()) area->set_enabled(false);
    if (auto* anim = object().get_component<engine::Animator>()) anim->set_trigger("Awake");
}

void CharacterSit::describe(engine::ClassBuilder<CharacterSit>&) {}
