/*
 * Turns a press on a door into one outcome: the character walks up to it, a remark is made, a key
 * goes into a hole, or the room change starts. Event picks the outcome, and UseKey fills one hole.
 * The hole's "Add" clip then ends in KeyHole, which asks CheckFillAllKeyHole and calls Open.
 * DoorTransition leaves the destination in Kamera's class-level fields, where the camera clip's
 * events read it later.
 */
#include "rooms/Door.h"

#include <vector>

#include "character/ChSprite.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "rooms/Kamera.h"
#include "rooms/KeyHole.h"
#include "rooms/room_links.h"
#include "world/arrival_reactions.h"
#include "world/Character.h"
#include "world/Map.h"

namespace {

constexpr const char* kKeyHolesPath = "FrameSprite/DoorSprite/KeyHoles";

// The key holes on active objects below the group, in the depth-first order of the tree.
void collect_key_holes(engine::Object* o, std::vector<KeyHole*>& out) {
    // A hole on an inactive object is skipped with its whole branch, so with three holes, one of
    // them inactive, two keys are enough to open the door.
    for (engine::Object* child : o->children()) {
        if (!child->active_in_hierarchy()) continue;
        for (KeyHole* k : child->get_components<KeyHole>()) out.push_back(k);
        collect_key_holes(child, out);
    }
}

std::vector<KeyHole*> key_holes_below(engine::ObjectRef group) {
    std::vector<KeyHole*> out;
    if (engine::Object* g = group.get()) collect_key_holes(g, out);
    return out;
}

}  // namespace

void Door::on_start() {
    Init();
    if (isOpen && anim) anim->set_trigger("StartOpen");
}

void Door::Init() {
    engine::Object& self = object();
    // The reference is set only when the component exists, so the tests of anim further on also
    // cover a door without an animator.
    if (self.get_component<engine::Animator>()) anim = engine::Ref<engine::Animator>(self.ref());
    if (engine::Object* group = self.find_child(kKeyHolesPath)) {
        KeyHolesTran = group->ref();
    } else if (!isOpen) {
        engine::log::warning("Door " + self.path() + ": a closed door without \"" + kKeyHolesPath +
                             "\" can never open");
    }
}

void Door::Event() {
    if (!Character::isActive || !Character::activeCharacter) return;
    if (!Character::СontiguousLocation(object_ref())) {
        Map::MoveTo(object_ref());
        return;
    }
    // While the character's sprite is shifted sideways from its parent, the press is dropped.
    if (engine::Object* sprite = ChSprite::Obj.get(); sprite && sprite->local_position().x != 0) return;
    if (room_links().remark && room_links().remark(object())) return;
    if (isOpen) {
        DoorTransition();
        return;
    }
    if (!room_links().has_items()) return;
    // One press uses at most one key: the loop returns after the first unfilled hole whose key is
    // held. A door with two holes needs two presses even when both keys are carried.
    for (KeyHole* hole : key_holes_below(KeyHolesTran)) {
        if (!hole->isAdded && room_links().holds(hole->NeededKey)) {
            UseKey(*hole);
            return;
        }
    }
}

// Marks the hole filled at once, while its "Add" clip is still to play. The door is not opened
// here: that waits for the clip's end, which calls KeyHole::CheckFillKeyHole.
void Door::UseKey(KeyHole& filledKeyHole) {
    if (KeyUseSoundObj) engine::instantiate(KeyUseSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    if (auto* a = filledKeyHole.object().get_component<engine::Animator>()) a->set_trigger("Add");
    filledKeyHole.isAdded = true;
    room_links().remove(filledKeyHole.NeededKey);
    Character::LookTo(object_ref());
    if (Character::anim) Character::anim->set_trigger("Get");
}

bool Door::CheckFillAllKeyHole() const {
    for (KeyHole* hole : key_holes_below(KeyHolesTran)) {
        if (!hole->isAdded) return false;
    }
    return true;
}

void Door::Open() {
    if (anim) anim->set_bool("Open", true);
    if (OpenSoundObj) engine::instantiate(OpenSoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    isOpen = true;
    // No tap is taken while the door swings open; EndOpen gives control back.
    Character::isActive = false;
}

void Door::EndOpen() {
    Character::isActive = true;
}

// Every Kamera field is written before the trigger, because the clip's key-frame events read them:
// the steps in a_CreateStep, the room, position and facing in RoomTransition. Values of an earlier
// door would otherwise be used.
void Door::DoorTransition() {
    Kamera::SoundStep_1 = SoundStep_1;
    Kamera::SoundStep_2 = SoundStep_2;
    Character::LookTo(object_ref());
    Kamera::NewChPosObj = NewCharacterPosObj;
    Kamera::NextRoom = NextRoom;
    Kamera::SetFrontColor(isWhiteTransition);
    Kamera::CustomPlayerRichtung = CustomPlayerRichtung;
    if (Kamera::anim) Kamera::anim->set_trigger("RoomTransition");
}

void Door::describe(engine::ClassBuilder<Door>& c) {
    c.field("NextRoom", &Door::NextRoom);
    c.field("SoundStep_1", &Door::SoundStep_1);
    c.field("SoundStep_2", &Door::SoundStep_2);
    c.field("NewCharacterPosObj", &Door::NewCharacterPosObj);
    c.field("KeyUseSoundObj", &Door::KeyUseSoundObj);
    c.field("OpenSoundObj", &Door::OpenSoundObj);
    c.field("isWhiteTransition", &Door::isWhiteTransition);
    c.field("CustomPlayerRichtung", &Door::CustomPlayerRichtung);
    c.field("isOpen", &Door::isOpen);
    c.event("EndOpen", &Door::EndOpen);
    // Arrival runs the same Event as a press, so all its conditions are tested again then.
    arrival_reactions::add<Door>("Door", &Door::Event);
}
