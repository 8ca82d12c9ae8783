#include "fight/HerzPanel.h"

#include "world/world_links.h"

engine::ObjectRef HerzPanel::Obj;

void HerzPanel::Damage() {}

void HerzPanel::describe(engine::ClassBuilder<HerzPanel>& c) {
    c.class_field("Obj", &HerzPanel::Obj);
    world_links().damaged.push_back(&HerzPanel::Damage);
}
