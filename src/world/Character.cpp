/*
 * Holds the active character's state in static fields and changes it for walking, facing, damage
 * and climbing. Init binds those fields to a room's character, so it has to run before the other
 * operations, many of which do nothing while the references are empty. In a step the object jumps
 * to its new place at once while the sprite is shifted back by the same amount; a local x of 0
 * tells that the sprite has caught up. FinishMove ends a walk and triggers the reaction of the
 * focused target.
 */
#include "world/Character.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/services/key_value_store.h"
#include "world/Climber.h"
#include "world/Map.h"
#include "world/arrival_reactions.h"
#include "world/world_links.h"

bool Character::isActive = false;
engine::Vec2 Character::PosInMap{0, 0};
engine::Vec2 Character::FinalPosInMap{0, 0};
std::optional<std::string> Character::Way;
bool Character::isUp = false;
bool Character::isRight = false;
bool Character::isDamage = false;
bool Character::isClimb = false;
int Character::ActiveClimbLevel = 0;
bool Character::PlatformUpdate = false;
// 0 also means not yet loaded: Init then fills it from the store.
int Character::HP = 0;
int Character::MaxHP = 10;
int Character::Armor = 0;
int Character::MaxArmor = 3;
int Character::BlutIndex = 0;
engine::Ref<Character> Character::activeCharacter;
engine::ObjectRef Character::tran;
engine::Ref<engine::Animator> Character::anim;
engine::Ref<engine::SpriteRenderer> Character::rend;
engine::ObjectRef Character::SayPosObj;

namespace {

// The sprite object counts as at home while its local x is exactly 0.
bool sprite_at_home() {
    engine::Object* sprite = world_links().sprite_object();
    // With no sprite object there is nothing to wait for, so it counts as at home and walking goes
    // on.
    return !sprite || sprite->local_position().x == 0;
}

void move_local(engine::Object* o, engine::Vec3 delta) {
    if (o) o->set_local_position(o->local_position() + delta);
}

using SpriteList = std::vector<const engine::Sprite*>;

const SpriteList& standing_poses(bool up) {
    static const SpriteList none;
    const WorldLinks& links = world_links();
    return links.standing_poses ? links.standing_poses(up) : none;
}

// Index of `sprite` among the first three frames of `list`, or -1.
int standing_index(const SpriteList& list, const engine::Sprite* sprite) {
    if (!sprite) return -1;
    for (std::size_t i = 0; i < 3 && i < list.size(); ++i) {
        if (list[i] == sprite) return static_cast<int>(i);
    }
    return -1;
}

std::string format_pos(engine::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%g, %g)", p.x, p.y);
    return buf;
}

}  // namespace

void Character::on_created() {
    engine::Object& self = object();
    if (self.child_count() == 0 && ComponentsObj) {
        engine::instantiate(ComponentsObj, self.position(), 0.0f, &self);
    }
    // The components' own creation runs after this one; run it first so the standing poses used
    // below are this character's.
    if (engine::Object* components = self.child(0)) {
        if (world_links().init_components) world_links().init_components(*components);
    }
    Init();
    // During a transition the facing from before is carried over; otherwise the start values set
    // in the content apply.
    if (world_links().transition_under_way()) {
        LookTo(isUp, isRight);
    } else {
        isUp = startUpDimention;
        isRight = startRightDimention;
        LookTo(isUp, isRight);
    }
}

void Character::Init() {
    activeCharacter = this;
    PlatformUpdate = false;
    engine::Object& self = object();
    if (engine::Object* components = self.child(0)) {
        anim = engine::Ref<engine::Animator>(components->ref());
        // Without a sprite of its own the character must not keep turning another room's copy.
        engine::Object* sprite = components->find_child("ChSprite");
        rend = sprite ? engine::Ref<engine::SpriteRenderer>(sprite->ref()) : nullptr;
        engine::Object* first = components->child(0);
        SayPosObj = first ? first->find_child("SayPos") : nullptr;
    }
    tran = self.ref();
    // SaveManager finds the character by this name, both when saving and inside the saved room.
    self.set_name("Character");
    // A new character (another room, a loaded game) is not in the middle of a climb.
    Climber::EndOfClimb();
    // A room change or passage initialises the new room's character before its grid is built; its
    // end gives control back, and a tap taken before that would plan a walk on the old grid.
    isActive = engine::find_with_tag("SayPanel") == nullptr && !world_links().transition_under_way();
    if (Map::arrMap) UpdatePosInMap();
    if (HP == 0) {
        // A stored 4 is taken over; 0 or a negative number gives 10, so that the character does
        // not start dead.
        int stored = engine::store().get_int("HP");
        HP = stored >= 1 ? stored : 10;
    }
}

void Character::UpdatePosInMap() {
    if (!activeCharacter || !tran) return;
    engine::Vec2 room = tran->local_position().xy();
    if (Map* map = Map::activeMap.get()) room -= map->object().local_position().xy();
    engine::Vec2 cell = Map::IndexInMap(room);
    // nearbyint keeps the default rounding mode: halves go to the even neighbour.
    PosInMap = {std::nearbyint(cell.x), std::nearbyint(cell.y)};
    engine::log::info("PosInMap обновлён и равен " + format_pos(PosInMap));
}

void Character::PlaceSayPos() {
    if (engine::Object* say = SayPosObj.get()) {
        engine::Vec3 p = say->local_position();
        p.x = isRight ? std::fabs(p.x) : -std::fabs(p.x);
        say->set_local_position(p);
    }
}

void Character::Move() {
    // One step per call, and only after the sprite has come home from the last one, so steps
    // cannot overlap.
    if (!Way || Way->empty() || !sprite_at_home()) return;
    char letter = Way->back();
    engine::Vec3 step;
    // From cell (2, 3) the letter D leads to (2, 4), half a unit right and half a unit down in the
    // scene. Cell x grows up and to the right, cell y down and to the right.
    switch (letter) {
        case 'D':
            PosInMap.y += 1;
            step = {0.5f, -0.5f, 0};
            isUp = false;
            isRight = true;
            break;
        case 'L':
            PosInMap.x -= 1;
            step = {-0.5f, -0.5f, 0};
            isUp = false;
            isRight = false;
            break;
        case 'U':
            PosInMap.y -= 1;
            step = {-0.5f, 0.5f, 0};
            isUp = true;
            isRight = false;
            break;
        default:
            PosInMap.x += 1;
            step = {0.5f, 0.5f, 0};
            isUp = true;
            isRight = true;
            break;
    }
    move_local(tran.get(), step);
    // The opposite shift keeps the picture where it was; its local x is now 0.5 off zero, so Move
    // refuses further steps until it is back at exactly 0.
    move_local(world_links().sprite_object(), engine::Vec3{0, 0, 0} - step);
    if (anim) anim->set_bool("Move", true);
    if (rend) rend->flip_x = !isRight;
    PlaceSayPos();
    Map::WayStep();
}

void Character::FinishMove() {
    if (anim) anim->set_bool("Move", false);
    engine::ObjectRef focus = Map::Focus;
    if (!focus) return;
    LookTo(focus);
    // AvtoEvent reads Map::Focus itself instead of taking the local copy, so the focus must still
    // be set here.
    AvtoEvent(focus->tag());
    // Cleared after the reaction, so no later arrival (the end of a climb, say) fires it again.
    Map::Focus.reset();
}

void Character::AvtoEvent(const std::string& tagName) {
    if (!isActive) return;
    engine::Object* target = Map::Focus.get();
    if (!target) return;
    arrival_reactions::react(tagName, *target);
}

void Character::LookTo(engine::ObjectRef obj) {
    if (!activeCharacter || !tran || !obj) return;
    engine::Object* point = obj.get();
    if (engine::Object* centre = point->find_child("CustomCenter")) point = centre;
    engine::Vec3 p = point->position();
    engine::Vec3 c = tran->position();
    // A target within 0.1 on both axes gives no clear direction, so the facing stays. From (1, 1),
    // a point at (1.3, 0.95) is far enough: it turns the character down and right.
    if (std::fabs(p.x - c.x) <= 0.1f && std::fabs(p.y - c.y) <= 0.1f) return;
    LookTo(p.y > c.y, p.x > c.x);
}

// Keeps the standing frame across a turn: frame 2 of the down poses becomes frame 2 of the up
// poses. A sprite that is no standing pose is replaced by frame 0. isUp still holds the old facing
// while the poses are compared and is overwritten at the end, even when there is no renderer.
void Character::LookTo(bool newUp, bool newRight) {
    if (!activeCharacter) return;
    if (engine::SpriteRenderer* r = rend.get()) {
        const SpriteList& up = standing_poses(true);
        const SpriteList& down = standing_poses(false);
        const SpriteList& target = newUp ? up : down;
        const SpriteList& other = newUp ? down : up;
        bool standing = standing_index(up, r->sprite) >= 0 || standing_index(down, r->sprite) >= 0;
        if (standing) {
            if (newUp != isUp) {
                int index = standing_index(other, r->sprite);
                if (index < 0) index = 0;
                if (static_cast<std::size_t>(index) < target.size()) r->sprite = target[index];
            }
        } else if (target.size() > 0) {
            r->sprite = target[0];
        }
        r->flip_x = !newRight;
    }
    isUp = newUp;
    isRight = newRight;
    PlaceSayPos();
}

// Moves the object onto the centre without moving the picture: the sprite is translated back by
// the same distance, and z is left alone.
void Character::SetMoveCenter(engine::ObjectRef TranCenter) {
    if (!tran || !TranCenter) return;
    engine::Vec3 d = TranCenter->position() - tran->position();
    d.z = 0;
    tran->translate(d);
    if (engine::Object* sprite = world_links().sprite_object()) sprite->translate(engine::Vec3{0, 0, 0} - d);
}

bool Character::СontiguousLocation(engine::ObjectRef CheckingObj) {
    if (!tran || !CheckingObj || !sprite_at_home()) return false;
    engine::Vec3 o = CheckingObj->position();
    engine::Vec3 c = tran->position();
    float dx = std::fabs(o.x - c.x);
    float dy = std::fabs(o.y - c.y);
    // Matches the diagonal neighbours of the grid, half a unit off on each axis. An offset of
    // (0.5, 0.5) passes; (1, 0) and (0, 0.5) fail, and so does the character's own spot.
    return dx != 0 && dx < 1 && dy != 0 && dy < 1;
}

void Character::Damage(int force) {
    // Further hits are ignored until isDamage is cleared elsewhere, as SaveManager::Load does.
    if (isDamage) return;
    HP -= force;
    isDamage = true;
    // Listeners hear of the damage after HP has dropped, but before a death is announced. HP is
    // not held at 0: 3 minus 5 gives -2 and leads to Die.
    notify(world_links().damaged);
    if (HP <= 0) {
        Die();
    } else if (anim) {
        anim->set_trigger("Damage");
    }
}

void Character::Die() {
    isActive = false;
    BlutIndex = 0;
    if (anim) anim->set_trigger("Die");
    notify(world_links().died);
}

// The object goes to the upper point in both directions. Going up, the sprite is put at the lower
// point, so the picture starts at the bottom while the object is already on top. Without a ladder
// the climb counts as downward.
void Character::StartClimb(engine::ObjectRef UpDot, engine::ObjectRef DownDot) {
    Climber* ladder = Climber::climber.get();
    if (!tran || !UpDot || !DownDot) return;
    if (rend) rend->flip_x = !(ladder && ladder->RightDim);
    isClimb = true;
    engine::Vec3 here = tran->position();
    engine::Vec3 up = UpDot->position();
    bool goingUp = ladder && Climber::ClimbToPlatform == ladder->UpPlatform;
    if (goingUp) {
        tran->set_position({up.x, up.y, here.z});
        if (engine::Object* sprite = world_links().sprite_object()) {
            engine::Vec3 down = DownDot->position();
            sprite->set_position({down.x, down.y, here.z});
        }
        if (anim) anim->set_bool("Climb", true);
    } else {
        engine::log::info("ToDown!");
        tran->set_position({up.x, up.y, here.z});
        if (anim) anim->set_trigger("ClimbDown");
    }
}

void Character::EndClimb() {
    Climber* ladder = Climber::climber.get();
    // Local x back at 0 makes sprite_at_home true again; until then Move and the neighbour test
    // refuse to work.
    if (engine::Object* sprite = world_links().sprite_object()) sprite->set_local_position({0, 0, -10});
    isClimb = false;
    if (!tran) return;
    engine::Vec3 here = tran->position();
    bool goingUp = ladder && Climber::ClimbToPlatform == ladder->UpPlatform;
    if (goingUp) {
        engine::log::info("ToUp");
        if (anim) {
            anim->set_trigger("ClimbUp");
            anim->set_bool("Climb", false);
        }
        if (engine::Object* up = ladder->UpDot.get())
            tran->set_position({up->position().x, up->position().y, here.z});
        Climber::UpdateClimberColliderPostioton();
    } else {
        engine::log::info("ToDown");
        if (anim) anim->set_bool("Climb", false);
        if (engine::Object* to = Climber::ClimbToPlatform.get()) {
            tran->set_position({to->position().x, to->position().y, here.z});
            // The cell is taken at the platform's own position, before the shift to CustomCenter,
            // which could otherwise round to another cell.
            UpdatePosInMap();
            if (engine::Object* centre = to->find_child("CustomCenter")) {
                engine::Vec3 d = centre->position() - tran->position();
                tran->translate({d.x, d.y, 0});
            }
        }
        Climber::UpdateClimberColliderPostioton();
        // StartClimb set the flip from the ladder's side; this restores the character's own
        // facing.
        if (rend) rend->flip_x = !isRight;
        Climber::EndOfClimb();
    }
}

void Character::describe(engine::ClassBuilder<Character>& c) {
    c.field("ComponentsObj", &Character::ComponentsObj);
    c.field("startUpDimention", &Character::startUpDimention);
    c.field("startRightDimention", &Character::startRightDimention);
    c.class_field("isActive", &Character::isActive);
    c.class_field("PosInMap", &Character::PosInMap);
    c.class_field("FinalPosInMap", &Character::FinalPosInMap);
    c.class_field("Way", &Character::Way);
    c.class_field("isUp", &Character::isUp);
    c.class_field("isRight", &Character::isRight);
    c.class_field("isDamage", &Character::isDamage);
    c.class_field("isClimb", &Character::isClimb);
    c.class_field("ActiveClimbLevel", &Character::ActiveClimbLevel);
    c.class_field("PlatformUpdate", &Character::PlatformUpdate);
    c.class_field("HP", &Character::HP);
    c.class_field("MaxHP", &Character::MaxHP);
    c.class_field("Armor", &Character::Armor);
    c.class_field("MaxArmor", &Character::MaxArmor);
    c.class_field("BlutIndex", &Character::BlutIndex);
    c.class_field("activeCharacter", &Character::activeCharacter);
    c.class_field("tran", &Character::tran);
    c.class_field("anim", &Character::anim);
    c.class_field("rend", &Character::rend);
    c.class_field("SayPosObj", &Character::SayPosObj);
    // The events are called Damage and Die, without the prefix of the methods they are bound to.
    c.event("Damage", &Character::a_Damage);
    c.event("Die", &Character::a_Die);
}
