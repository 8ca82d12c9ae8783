#include "rooms/Space.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "rooms/Kamera.h"

engine::Ref<Space> Space::ActiveSpace;

void Space::on_start() {
    ActiveSpace = this;
    if (object().tag() == "Space") {
        Kamera::SetBakgroundColor(FonColor);
        return;
    }
    // A thought space entered for the first time paints the circle that brings it in.
    engine::Object* circle = engine::find_with_tag("CogiTranCircle");
    engine::Object* fill = circle ? circle->find_child("CircleFon") : nullptr;
    if (auto* r = fill ? fill->get_component<engine::SpriteRenderer>() : nullptr) r->color = FonColor;
}

void Space::on_enabled() {
    // Grass sways anew, tuft after tuft, each time its room comes back. Called by the operation's
    // name, as an animation event would, so the rooms need not know the staging classes.
    for (engine::Object* grass : engine::find_all_with_tag("Grass")) {
        for (const auto& component : grass->components()) {
            engine::Behaviour* b = component.get();
            if (b->destroyed()) continue;
            if (const engine::EventInfo* e = b->class_info().find_event("SetSleepTime"))
                if (e->arg == engine::EventArgType::none) e->call(b, engine::EventArg{});
        }
    }
}

void Space::describe(engine::ClassBuilder<Space>& c) {
    c.field("FonColor", &Space::FonColor);
    c.class_field("ActiveSpace", &Space::ActiveSpace);
}
