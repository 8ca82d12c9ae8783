/*
 * Prepares the circle that covers a portal's swap and reports back when it is done. Increase and
 * ActiveCogiFonColor must be set before the circle is made, because on_created reads them just
 * once.
 */
#include "rooms/CogiTranCircle.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "rooms/Portal.h"

bool CogiTranCircle::Increase = false;
engine::ObjectRef CogiTranCircle::Obj;
engine::Color CogiTranCircle::ActiveCogiFonColor{0, 0, 0, 1};

void CogiTranCircle::on_created() {
    engine::Object& self = object();
    Obj = self.ref();
    engine::Object* fill = self.find_child("CircleFon");
    if (auto* r = fill ? fill->get_component<engine::SpriteRenderer>() : nullptr) {
        const engine::Color& c = ActiveCogiFonColor;
        // Opaque black counts as no choice, as does a colour with alpha 0, and both leave the
        // fill's own colour.
        if (!(c == engine::Color{0, 0, 0, 1}) && c.a != 0) r->color = c;
        // A see-through fill would show the swap it is there to cover.
        if (r->color.a == 0) r->color.a = 1;
    }
    if (auto* a = self.get_component<engine::Animator>()) {
        // The direction is set before the trigger, so it is already known when the animator acts
        // on IsInit.
        a->set_bool("Increase", Increase);
        a->set_trigger("IsInit");
    }
}

void CogiTranCircle::a_Destroy() {
    // The portal is told first, while the circle still exists.
    Portal::EndCogiTran();
    engine::destroy(&object());
}

void CogiTranCircle::describe(engine::ClassBuilder<CogiTranCircle>& c) {
    c.class_field("Increase", &CogiTranCircle::Increase);
    c.class_field("Obj", &CogiTranCircle::Obj);
    c.class_field("ActiveCogiFonColor", &CogiTranCircle::ActiveCogiFonColor);
    c.event("a_Destroy", &CogiTranCircle::a_Destroy);
}
