#include "story/Mental.h"

#include "engine/core/object.h"
#include "engine/draw/sprite_renderer.h"

void Mental::SetMentalVisible(engine::ObjectRef objTran) {
    engine::Object* o = objTran.get();
    auto* rend = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    if (!rend) return;
    rend->sorting_layer = "Mental";
    rend->mask = "visible_inside_mask";
}

void Mental::describe(engine::ClassBuilder<Mental>&) {}
