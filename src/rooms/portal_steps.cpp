/*
 * Holds the single steps of a portal passage as free functions; what they share lives in the
 * class-level fields of Character, Space and Kamera. The position returned by release_character is
 * what bring_in_character takes as its place in the new space. Freezing needs the active
 * character, so it has to come before release_character, which clears it. After enter,
 * Character::isActive is false, and no step here sets it back to true.
 */
#include "rooms/portal_steps.h"

#include "character/ChComponents.h"
#include "character/ChSprite.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "rooms/Kamera.h"
#include "rooms/Space.h"
#include "rooms/room_links.h"
#include "world/Character.h"
#include "world/Map.h"

namespace portal_steps {

bool ready_to_pass(engine::Object& portal) {
    if (!Character::isActive) return false;
    if (!Character::СontiguousLocation(portal.ref())) {
        // The walk is only started here and the answer is still false, so the passage needs a
        // later call that finds her next to the portal.
        Map::MoveTo(portal.ref());
        return false;
    }
    engine::Object* sprite = ChSprite::Obj.get();
    // At rest the sprite has no sideways offset from its parent; a missing sprite counts as not
    // ready.
    return sprite && sprite->local_position().x == 0;
}

bool remark(engine::Object& portal) {
    // With no remark entry filled in, the answer is false, as if the portal had nothing to say.
    return room_links().remark && room_links().remark(portal);
}

engine::Object* active_room() {
    if (engine::Object* room = engine::find_with_tag("Space")) return room;
    return engine::find_with_tag("CogiSpace");
}

bool is_thought_space(const engine::Object& o) {
    return o.tag() == "CogiSpace";
}

void save_game() {
    if (room_links().save_game) room_links().save_game();
}

void set_fon(bool on) {
    engine::Object* camera = Kamera::Obj.get();
    if (engine::Object* fon = camera ? camera->find_child("Fon") : nullptr) fon->set_active(on);
}

bool usable_target(const engine::Object& portal, const engine::ObjectRef& target, const engine::ObjectRef& circle) {
    engine::Object* space = target.get();
    if (!space || !space->get_component<Space>()) {
        engine::log::warning("Portal " + portal.path() + ": NewSpaceObj is not a room with a Space; the portal does not open");
        return false;
    }
    // Compared with the room found by tag, not with Space::ActiveSpace.
    if (space == active_room()) {
        engine::log::warning("Portal " + portal.path() + ": NewSpaceObj is the room it stands in; the portal does not open");
        return false;
    }
    // Only the circle's clip ends a passage: without it the player would stay held for good.
    if (!circle) {
        engine::log::warning("Portal " + portal.path() + ": no CogiTranObj; the portal does not open");
        return false;
    }
    return true;
}

void freeze_character() {
    // Does nothing once release_character has cleared the active character.
    if (!Character::activeCharacter) return;
    if (engine::Animator* a = Character::anim.get()) a->set_enabled(false);
}

void create_circle(const engine::Object& portal, const engine::ObjectRef& circle, float z) {
    // Only x and y come from the marker or the portal; the caller's z sets the circle's depth.
    const engine::Object* at = portal.find_child("ParentCogiTran");
    engine::Vec3 p = (at ? at : &portal)->position();
    engine::instantiate(circle, engine::Vec3{p.x, p.y, z}, 0.0f);
}

engine::Vec2 release_character() {
    engine::Vec2 at{0, 0};
    // Copied out before the reference is cleared; without an active character the result stays at
    // 0, 0.
    if (Character* c = Character::activeCharacter.get()) at = c->object().position().xy();
    Character::activeCharacter = nullptr;
    return at;
}

void enter(engine::Object& space) {
    space.set_active(true);
    Space::ActiveSpace = space.get_component<Space>();
    // The new copy's own set-up lets the player act; the passage holds her until the circle ends.
    Character::isActive = false;
}

// The new space's copy of the character stands where the old one stood, facing as it did.
void bring_in_character(engine::Object& space, engine::Vec2 at, bool up, bool right) {
    engine::Object* ch = space.find_child("Character");
    // A space with no Character, or with an empty one, is left as it is, and activeCharacter is
    // not set.
    if (!ch || ch->child_count() == 0) return;
    ch->set_position({at.x, at.y, 0});
    engine::Object* components = ch->child(0);
    engine::Object* sprite = components->child(0);
    auto* renderer = sprite ? sprite->get_component<engine::SpriteRenderer>() : nullptr;
    if (auto* poses = components->get_component<ChComponents>(); poses && renderer) {
        const SpriteList& list = up ? poses->spritsSleepUp : poses->spritsSleepDown;
        // Only the first picture of the list is used; an empty list or an empty first entry keeps
        // the sprite already there.
        if (!list.empty() && list[0]) renderer->sprite = list[0];
    }
    if (auto* character = ch->get_component<Character>()) {
        Character::activeCharacter = character;
        character->startUpDimention = up;
        character->startRightDimention = right;
    }
    // The unflipped picture faces right, so right = false gives flip_x = true.
    if (renderer) renderer->flip_x = !right;
}

}  // namespace portal_steps
