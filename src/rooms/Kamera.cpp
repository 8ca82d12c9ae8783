/*
 * Carries out the room change that a door prepares in the class-level fields. The camera's clip
 * drives it by events: a_StartRoomTransition takes control from the player, a_CreateStep plays the
 * step sounds, a_RoomTransition swaps the rooms and a_EndRoomTransition gives control back. The
 * swap brings in the next room, places and turns its character, and only then switches the old
 * room off. DopInitInZimmer follows with the work that needs the new room in place.
 */
#include "rooms/Kamera.h"

#include <string>

#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/camera.h"
#include "music/FonMusic.h"
#include "rooms/Movefalle.h"
#include "rooms/Space.h"
#include "rooms/room_links.h"
#include "world/Character.h"
#include "world/Map.h"
#include "world/world_links.h"

engine::ObjectRef Kamera::Obj;
engine::ObjectRef Kamera::NextRoom;
engine::ObjectRef Kamera::SoundStep_1;
engine::ObjectRef Kamera::SoundStep_2;
engine::ObjectRef Kamera::NewChPosObj;
engine::Ref<engine::Animator> Kamera::anim;
bool Kamera::isTransition = false;
int Kamera::CustomPlayerRichtung = 0;

namespace {

// An ordinary room wins over a thought space when both are found; the result is null when neither
// is.
engine::Object* active_room() {
    if (engine::Object* room = engine::find_with_tag("Space")) return room;
    return engine::find_with_tag("CogiSpace");
}

}  // namespace

// Runs each time the camera is enabled, so Obj and anim point at the camera enabled last, and
// every camera_ready hook is called again with it.
void Kamera::Init() {
    engine::Object& self = object();
    Obj = self.ref();
    anim = engine::Ref<engine::Animator>(self.ref());
    // The pause and inventory buttons take their objects under "Canvas".
    for (const auto& ready : room_links().camera_ready) ready(self);
}

void Kamera::SetFrontColor(bool NewIsWhite) {
    if (anim) anim->set_bool("White", NewIsWhite);
}

void Kamera::SetBakgroundColor(engine::Color NewFonColor) {
    engine::log::info("Попытка ChangeFonColor");
    // Black, opaque or transparent, means the room has no colour of its own.
    const engine::Color opaque{0, 0, 0, 1};
    const engine::Color clear{0, 0, 0, 0};
    // Only these two exact blacks are skipped: black with alpha 0.5 matches neither and becomes
    // the background.
    if (NewFonColor == opaque || NewFonColor == clear) {
        engine::log::info("FonColor is not change");
        return;
    }
    engine::log::info("ChangeFonColor");
    engine::Object* camera = Obj.get();
    if (auto* c = camera ? camera->get_component<engine::Camera>() : nullptr) c->background = NewFonColor;
}

void Kamera::a_StartRoomTransition() {
    Character::isActive = false;
    isTransition = true;
}

void Kamera::a_CreateStep(int index) {
    // Index 0 picks the first sound and 1 the second; any other index gives an empty reference and
    // no sound.
    engine::ObjectRef step = index == 0 ? SoundStep_1 : index == 1 ? SoundStep_2 : engine::ObjectRef();
    if (!step) return;
    engine::instantiate(step, object().position(), 0.0f);
}

// Codes 1 and 4 face up, 2 and 3 down; 1 and 2 face right, 3 and 4 left. Code 4, for example, sets
// up to true and right to false, so the sprite is flipped. Code 0 keeps the facing but still
// applies the pose to the renderer, while a code outside 0 to 4 changes nothing at all.
void Kamera::ApplyFacing(int code, engine::SpriteRenderer* renderer) {
    bool up = Character::isUp;
    bool right = Character::isRight;
    switch (code) {
        case 0:
            break;
        case 1:
            up = true;
            right = true;
            break;
        case 2:
            up = false;
            right = true;
            break;
        case 3:
            up = false;
            right = false;
            break;
        case 4:
            up = true;
            right = false;
            break;
        default:
            return;
    }
    Character::isUp = up;
    Character::isRight = right;
    // The facing flags are already stored at this point, so they hold even when there is no sprite
    // to turn.
    if (!renderer) return;
    const SpriteListView& upPoses = ChComponents::SpritsSleepUp;
    // Up takes the first pose of the list, and an empty list gives null, which leaves the present
    // sprite in place.
    const engine::Sprite* first = up ? (upPoses.size() > 0 ? upPoses[0] : nullptr) : ChComponents::FirstSpriteSleepDown;
    if (first) renderer->sprite = first;
    renderer->flip_x = !right;
}

// Static, so it can run without a camera clip; the caller must have set NextRoom, and NewChPosObj
// and CustomPlayerRichtung are read as they stand. Without a next room it returns before anything
// is changed, and the old room stays active.
void Kamera::RoomTransition() {
    // Found before anything changes: activating the next room makes it a second active room.
    engine::Object* oldRoom = active_room();
    engine::Object* next = NextRoom.get();
    if (!next) {
        engine::log::warning("Kamera: the room change has no NextRoom; the room stays as it is");
        return;
    }
    // Its creation and enable hooks run inside this call, before anything below reads the room.
    next->set_active(true);
    if (FonMusic* active = FonMusic::Active()) {
        engine::log::info("NextRoom = " + next->name());
        FonMusic* found = FonMusic::MusikInRoom(next);
        engine::log::info(std::string("NextFonMusik = ") + (found ? found->object().name() : "null"));
        // A copy of the playing clip that stayed in the room stops; the active music plays on.
        if (found && found->Clip() == active->Clip()) found->Status = u'P';
    }
    // The ambient sounds move to the new room before the old one is switched off below; any still
    // under the old room would go inactive with it.
    for (engine::Object* ambient : engine::find_all_with_tag("SoundFon")) ambient->set_parent(next);
    // A thought space has another tag, so its colour is not applied here even when it has a Space
    // component.
    if (auto* space = next->get_component<Space>(); space && next->tag() == "Space")
        SetBakgroundColor(space->FonColor);

    engine::Object* ch = next->find_child("Character");
    if (ch && NewChPosObj) {
        // Only x and y come from the marker: with a marker at (3, 2, 0) and a character at z -5,
        // the character lands at (3, 2, -5).
        engine::Vec3 to = NewChPosObj->position();
        ch->set_position({to.x, to.y, ch->position().z});
    }
    if (ch) {
        if (engine::Object* components = ch->find_child("ChComponents")) {
            if (auto* a = components->get_component<engine::Animator>(); a && !a->enabled()) a->set_enabled(true);
            engine::Object* sprite = components->find_child("ChSprite");
            ApplyFacing(CustomPlayerRichtung, sprite ? sprite->get_component<engine::SpriteRenderer>() : nullptr);
        }
        if (engine::Object* first = ch->child(0)) {
            if (auto* chc = first->get_component<ChComponents>()) chc->Init();
            if (engine::Object* sprite = first->child(0)) {
                if (auto* chs = sprite->get_component<ChSprite>()) chs->Init();
            }
        }
        // Initialised last, once the character has its new position, facing and poses.
        if (auto* character = ch->get_component<Character>()) character->Init();
    }
    // The comparison matters when a door leads back into the same room, which would otherwise be
    // switched off right after being entered.
    if (oldRoom && oldRoom != next) oldRoom->set_active(false);
    DopInitInZimmer();
}

// Reads NextRoom again, so it must run after that field is set. ActiveSpace becomes null when the
// room has no Space component. The room_entered listeners are told after ActiveSpace is updated
// and before the traps start their delay again.
void Kamera::DopInitInZimmer() {
    engine::Object* next = NextRoom.get();
    Space::ActiveSpace = next ? next->get_component<Space>() : nullptr;
    notify(room_links().room_entered);
    for (engine::Object* trap : engine::find_all_with_tag("Falle")) {
        if (auto* m = trap->get_component<Movefalle>()) m->SetStartPouse();
    }
}

void Kamera::a_EndRoomTransition() {
    // Cleared before the listeners of transition_ended run, so they already see the change as
    // over.
    isTransition = false;
    // A talker of the room entered may have begun to speak by itself: its end gives control back.
    Character::isActive = !engine::find_with_tag("SayPanel");
    Map::UpdateMap();
    notify(room_links().transition_ended);
}

void Kamera::PlayerRevitalization() {
    // The hook is optional; without one the event does nothing.
    if (room_links().load_saved_game) room_links().load_saved_game();
}

void Kamera::describe(engine::ClassBuilder<Kamera>& c) {
    c.class_field("Obj", &Kamera::Obj);
    c.class_field("NextRoom", &Kamera::NextRoom);
    c.class_field("SoundStep_1", &Kamera::SoundStep_1);
    c.class_field("SoundStep_2", &Kamera::SoundStep_2);
    c.class_field("NewChPosObj", &Kamera::NewChPosObj);
    c.class_field("anim", &Kamera::anim);
    c.class_field("isTransition", &Kamera::isTransition);
    c.class_field("CustomPlayerRichtung", &Kamera::CustomPlayerRichtung);
    c.event("a_StartRoomTransition", &Kamera::a_StartRoomTransition);
    c.event("a_CreateStep", &Kamera::a_CreateStep);
    c.event("a_RoomTransition", &Kamera::a_RoomTransition);
    c.event("a_EndRoomTransition", &Kamera::a_EndRoomTransition);
    c.event("PlayerRevitalization", &Kamera::PlayerRevitalization);
    // Lets the world ask whether a room change is running without knowing this class.
    world_links().transition_checks.push_back([] { return isTransition; });
    // The character's death plays the camera's death clip too.
    world_links().died.push_back([] {
        if (anim) anim->set_trigger("Die");
    });
}
