#include "world/Looker.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"
#include "world/world_links.h"

namespace {
void set_look(engine::Object& looker, bool look, bool activate) {
    engine::Object* picture = looker.find_child("LookObj");
    if (!picture) return;
    if (activate) picture->set_active(true);
    if (auto* anim = picture->get_component<engine::Animator>()) anim->set_bool("Look", look);
}
}  // namespace

void Looker::on_press() {
    if (!Character::isActive) return;
    if (!Character::СontiguousLocation(object_ref())) {
        Map::MoveTo(object_ref());
        return;
    }
    // A looker that is also a talker with something to say leaves the tap to its talker.
    if (world_links().wants_to_talk && world_links().wants_to_talk(object())) return;
    StartLook();
}

void Looker::StartLook() {
    if (LookStartSoundObj) engine::instantiate(LookStartSoundObj);
    Character::isActive = false;
    set_look(object(), true, true);
}

void Looker::EndLook() {
    if (LookEndStartSoundObj) engine::instantiate(LookEndStartSoundObj);
    set_look(object(), false, false);
    Character::isActive = true;
}

void Looker::describe(engine::ClassBuilder<Looker>& c) {
    c.field("LookStartSoundObj", &Looker::LookStartSoundObj);
    c.field("LookEndStartSoundObj", &Looker::LookEndStartSoundObj);
    c.event("StartLook", &Looker::StartLook);
    c.event("EndLook", &Looker::EndLook);
    // Walked to, a looker that also talks leaves the arrival to its talker, as it leaves a tap.
    arrival_reactions::add(std::string("Looker"), typeid(Looker), [](engine::Object& o) {
        auto* looker = o.get_component<Looker>();
        if (!looker) return false;
        if (world_links().wants_to_talk && world_links().wants_to_talk(o)) return false;
        looker->StartLook();
        return true;
    });
}
