/*
 * Turns clip events into pictures, moves and sounds of the character. The frame handlers end in
 * Show, which checks the index and writes into the renderer held by Character::rend; on_enabled
 * fills that reference, and without it nothing is drawn. Init publishes one instance's poses and
 * blood marks through statics, so other code sees the character initialised last. The two climb
 * endings place character and sprite separately, leaving an offset for ChSprite to glide away.
 * describe gives fields and events their names and sets two hooks in world_links.
 */
#include "character/ChComponents.h"

#include <string>

#include "character/ChSprite.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "world/Character.h"
#include "world/Climber.h"
#include "world/world_links.h"

const engine::Sprite* ChComponents::FirstSpriteSleepUp = nullptr;
const engine::Sprite* ChComponents::FirstSpriteSleepDown = nullptr;
SpriteListView ChComponents::SpritsSleepUp;
SpriteListView ChComponents::SpritsSleepDown;
engine::ObjectRef ChComponents::Blut_1;
engine::ObjectRef ChComponents::Blut_2;
engine::ObjectRef ChComponents::Blut_3;
engine::ObjectRef ChComponents::Obj;

SpriteListView::SpriteListView(const ChComponents* owner, SpriteList ChComponents::*list)
    : owner_(const_cast<ChComponents*>(owner)), member_(list) {}

const SpriteList& SpriteListView::list() const {
    // Static, because the function returns a reference and this list has to outlive the call.
    static const SpriteList empty;
    const ChComponents* owner = owner_.get();
    if (!owner || !member_) return empty;
    return owner->*member_;
}

void ChComponents::on_enabled() {
    if (engine::Object* sprite = object().child(0)) {
        // The sprite has to be the first child; CreateBlut relies on the same order.
        Character::rend = engine::Ref<engine::SpriteRenderer>(sprite->ref());
    }
    if (auto* a = object().get_component<engine::Animator>()) a->set_enabled(true);
}

void ChComponents::Init() {
    object().set_local_position({0, 0, -10});
    Obj = object().ref();
    object().set_name("ChComponents");
    // Without a standing pose the room change and the turning have nothing to show; say so once
    // (Init runs at every room change) and go on.
    for (const auto* list : {&spritsSleepUp, &spritsSleepDown}) {
        if (list->empty() && !warnedNoStandingPose_) {
            engine::log::warning(object().path() + ": " +
                                 (list == &spritsSleepUp ? "spritsSleepUp" : "spritsSleepDown") +
                                 " is empty: no standing pose");
        }
    }
    // Updated after the loop rather than inside it, so two empty lists are both named on the first
    // run.
    warnedNoStandingPose_ = warnedNoStandingPose_ || spritsSleepUp.empty() || spritsSleepDown.empty();
    // Indexing an empty vector is undefined, hence the null pointer for a missing pose. Readers of
    // these two have to expect it.
    FirstSpriteSleepUp = spritsSleepUp.empty() ? nullptr : spritsSleepUp[0];
    FirstSpriteSleepDown = spritsSleepDown.empty() ? nullptr : spritsSleepDown[0];
    // The views refer back to this instance and its member list, so they show the list as it is at
    // the time of reading.
    SpritsSleepUp = SpriteListView(this, &ChComponents::spritsSleepUp);
    SpritsSleepDown = SpriteListView(this, &ChComponents::spritsSleepDown);
    // ChSprite::CreateBlut chooses among these by Character::BlutIndex: 1 takes Blut_1, 2 takes
    // Blut_2 and a higher count Blut_3. Counting down from 3, the marks appear in the order 3, 2,
    // 1.
    Blut_1 = blut_1;
    Blut_2 = blut_2;
    Blut_3 = blut_3;
}

void ChComponents::Show(const SpriteList& list, int index, const char* listName) {
    // With 4 frames, indices 0 to 3 are shown; -1 and 4 are logged and the previous picture stays.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        engine::log::warning(object().path() + ": frame " + std::to_string(index) + " is not in " + listName +
                             " (" + std::to_string(list.size()) + " frames)");
        return;
    }
    if (engine::SpriteRenderer* r = Character::rend.get()) r->sprite = list[static_cast<std::size_t>(index)];
}

void ChComponents::ShowFacing(const SpriteList& up, const SpriteList& down, int index, const char* name) {
    // Rebuilds the field's name for the warning: "Sleep" while facing up becomes "spritsSleepUp".
    // The name passed in must therefore match the middle of the field names.
    std::string listName = std::string("sprits") + name + (Character::isUp ? "Up" : "Down");
    Show(Character::isUp ? up : down, index, listName.c_str());
}

void ChComponents::a_SetNewSleepChSprite(int indexSprite) {
    ShowFacing(spritsSleepUp, spritsSleepDown, indexSprite, "Sleep");
}

void ChComponents::a_SetNewSayChSprite(int indexSprite) {
    ShowFacing(spritsSayUp, spritsSayDown, indexSprite, "Say");
}

void ChComponents::a_SetNewMoveChSprite(int indexSprite) {
    ShowFacing(spritsGoUp, spritsGoDown, indexSprite, "Go");
}

void ChComponents::a_SetNewGetChSprite(int indexSprite) {
    ShowFacing(spritsGetUp, spritsGetDown, indexSprite, "Get");
}

void ChComponents::a_SetNewDieChSprite(int indexSprite) {
    ShowFacing(spritsDieUp, spritsDieDown, indexSprite, "Die");
}

void ChComponents::a_SetNewClimbChSprite(int indexSprite) {
    Show(spritsClimb, indexSprite, "spritsClimb");
    // Frames 2 and 5 also create the step sound. Show merely logs a frame it lacks, so the sound
    // does not depend on the picture being there.
    if ((indexSprite == 2 || indexSprite == 5) && soundClimbStepObj) {
        engine::Object* t = soundClimbStepObj.get();
        engine::instantiate(t, t->local_position(), t->local_rotation());
    }
}

void ChComponents::a_SetNewClimbUpChSprite(int indexSprite) {
    Show(spritsClimbUp, indexSprite, "spritsClimbUp");
}

// Shifts the character by half a unit on both axes. Options 1 and 3 undo each other, as do 2 and
// 4; any other value moves nothing.
void ChComponents::a_MoveTranslate(int option) {
    engine::Vec3 d;
    switch (option) {
        case 1:
            d = {0.5f, 0.5f, 0};
            break;
        case 2:
            d = {0.5f, -0.5f, 0};
            break;
        case 3:
            d = {-0.5f, -0.5f, 0};
            break;
        case 4:
            d = {-0.5f, 0.5f, 0};
            break;
        default:
            return;
    }
    if (engine::Object* t = Character::tran.get()) t->translate_local(d);
}

void ChComponents::a_CreateSoundStep() {
    if (!soundStepObj) return;
    engine::instantiate(soundStepObj, object().position(), 0.0f);
}

void ChComponents::CreateBlut() {
    engine::Object* sprite = object().child(0);
    if (auto* marks = sprite ? sprite->get_component<ChSprite>() : nullptr) marks->CreateBlut();
}

void ChComponents::EndClimbUp() {
    // Runs before the checks below, so the climb is ended even when the platform or the character
    // is gone.
    Climber::EndOfClimb();
    engine::Object* platform = Climber::ClimbToPlatform.get();
    engine::Object* character = Character::tran.get();
    if (!platform || !character) return;
    engine::Vec3 c = character->position();
    // Takes x and y from the platform but keeps the character's own z.
    character->set_position({platform->position().x, platform->position().y, c.z});
    // Called while the character stands exactly on the platform's position, before the shift to
    // "CustomCenter" moves it off that point.
    Character::UpdatePosInMap();
    if (engine::Object* centre = platform->find_child("CustomCenter")) {
        engine::Vec3 d = centre->position() - character->position();
        character->translate_local({d.x, d.y, 0});
    }
    Climber* ladder = Climber::climber.get();
    engine::Object* sprite = ChSprite::tran.get();
    if (ladder && sprite) {
        if (engine::Object* up = ladder->UpDot.get()) {
            engine::Vec3 u = up->position();
            // Comes after the character's last move, so the sprite's offset is measured from where
            // the character ends up. An UpDot at (2, 3) puts the sprite at (2.333, 3.86), with its
            // z unchanged.
            sprite->set_position({u.x + 0.333f, u.y + 0.86f, sprite->position().z});
        }
    }
    if (Character::anim) Character::anim->set_bool("Move", true);
}

void ChComponents::EndClimbDown() {
    Climber* ladder = Climber::climber.get();
    engine::Object* character = Character::tran.get();
    if (!ladder || !character) return;
    engine::Object* down = ladder->DownDot.get();
    engine::Object* up = ladder->UpDot.get();
    // The character jumps to the foot of the ladder at once, while the sprite is put at the top
    // just after. ChSprite::on_frame then glides the sprite down to it, so the order matters:
    // placing the sprite first would let the character's move disturb the offset.
    if (down) character->set_position({down->position().x, down->position().y, character->position().z});
    if (engine::Object* sprite = ChSprite::tran.get(); sprite && up) {
        sprite->set_position({up->position().x, up->position().y, sprite->position().z});
    }
    if (Character::anim) Character::anim->set_bool("Climb", true);
}

void ChComponents::EndDamage() {
    Character::isDamage = false;
}

void ChComponents::describe(engine::ClassBuilder<ChComponents>& c) {
    // The list names are also written out in check/clip_rules.cpp, which looks the fields up by
    // string. A field it cannot find counts as size -1 and is skipped silently, so rename in both
    // places.
    c.field("spritsGoUp", &ChComponents::spritsGoUp);
    c.field("spritsGoDown", &ChComponents::spritsGoDown);
    c.field("spritsGetUp", &ChComponents::spritsGetUp);
    c.field("spritsGetDown", &ChComponents::spritsGetDown);
    c.field("spritsSleepUp", &ChComponents::spritsSleepUp);
    c.field("spritsSleepDown", &ChComponents::spritsSleepDown);
    c.field("spritsDieUp", &ChComponents::spritsDieUp);
    c.field("spritsDieDown", &ChComponents::spritsDieDown);
    c.field("spritsSayUp", &ChComponents::spritsSayUp);
    c.field("spritsSayDown", &ChComponents::spritsSayDown);
    c.field("spritsClimb", &ChComponents::spritsClimb);
    c.field("spritsClimbUp", &ChComponents::spritsClimbUp);
    c.field("soundStepObj", &ChComponents::soundStepObj);
    c.field("soundClimbStepObj", &ChComponents::soundClimbStepObj);
    c.field("blut_1", &ChComponents::blut_1);
    c.field("blut_2", &ChComponents::blut_2);
    c.field("blut_3", &ChComponents::blut_3);
    // Statics are registered as class fields; check_content resets class fields through the
    // registry once its rules have run.
    c.class_field("FirstSpriteSleepUp", &ChComponents::FirstSpriteSleepUp);
    c.class_field("FirstSpriteSleepDown", &ChComponents::FirstSpriteSleepDown);
    c.class_field("SpritsSleepUp", &ChComponents::SpritsSleepUp);
    c.class_field("SpritsSleepDown", &ChComponents::SpritsSleepDown);
    c.class_field("Blut_1", &ChComponents::Blut_1);
    c.class_field("Blut_2", &ChComponents::Blut_2);
    c.class_field("Blut_3", &ChComponents::Blut_3);
    c.class_field("Obj", &ChComponents::Obj);
    // The character turns between these standing poses and sets up its components object first.
    world_links().standing_poses = [](bool up) -> const SpriteList& {
        // Goes through the view, so the caller gets an empty list, not a dangling one, when the
        // character is gone or was never initialised.
        return (up ? SpritsSleepUp : SpritsSleepDown).list();
    };
    world_links().init_components = [](engine::Object& components) {
        // An object without this component is passed over silently.
        if (auto* chc = components.get_component<ChComponents>()) chc->Init();
    };
    // Clips call these by string, and the frame table in check/clip_rules.cpp repeats the names of
    // the seven a_SetNew events. A new frame event needs a row there to be checked.
    c.event("a_SetNewSleepChSprite", &ChComponents::a_SetNewSleepChSprite);
    c.event("a_SetNewSayChSprite", &ChComponents::a_SetNewSayChSprite);
    c.event("a_SetNewMoveChSprite", &ChComponents::a_SetNewMoveChSprite);
    c.event("a_SetNewGetChSprite", &ChComponents::a_SetNewGetChSprite);
    c.event("a_SetNewDieChSprite", &ChComponents::a_SetNewDieChSprite);
    c.event("a_SetNewClimbChSprite", &ChComponents::a_SetNewClimbChSprite);
    c.event("a_SetNewClimbUpChSprite", &ChComponents::a_SetNewClimbUpChSprite);
    c.event("a_MoveTranslate", &ChComponents::a_MoveTranslate);
    c.event("a_CreateSoundStep", &ChComponents::a_CreateSoundStep);
    c.event("CreateBlut", &ChComponents::CreateBlut);
    c.event("EndClimbUp", &ChComponents::EndClimbUp);
    c.event("EndClimbDown", &ChComponents::EndClimbDown);
    c.event("EndDamage", &ChComponents::EndDamage);
}
