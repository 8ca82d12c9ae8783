#include "fight/HerzPanel.h"

engine::ObjectRef HerzPanel::Obj;

void HerzPanel::Damage() {}

void HerzPanel::describe(engine::ClassBuilder<HerzPanel>& c) {
    c.class_field("Obj", &HerzPanel::Obj);
}
