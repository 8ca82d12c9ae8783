/*
 * Claims the attack's single answer for a wrong tap before anything else, so a later tap leaves
 * neither a click nor a second "Loss" trigger; a panel without FighterAttak still plays both.
 */
#include "fight/defence/FaceSymbol.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "fight/defence/FighterAttak.h"

void FaceSymbol::on_press() {
    engine::Object* panel = object().parent();
    auto* attack = panel ? panel->get_component<FighterAttak>() : nullptr;
    if (attack && !attack->TakeAnswer()) return;
    if (engine::Object* s = ButtonSoundObj.get()) engine::instantiate(s);
    if (auto* a = panel ? panel->get_component<engine::Animator>() : nullptr) a->set_trigger("Loss");
}

void FaceSymbol::describe(engine::ClassBuilder<FaceSymbol>& c) {
    c.field("ButtonSoundObj", &FaceSymbol::ButtonSoundObj);
}
