/*
 * Follows by polling: every frame it reads the sprite's place and the character renderer's picture
 * and flip afresh, and leaves out whichever half has lost its source.
 */
#include "character/BlickCharacter.h"

#include "character/ChSprite.h"
#include "engine/core/object.h"
#include "world/Character.h"

void BlickCharacter::on_start() {
    rend = engine::Ref<engine::SpriteRenderer>(object().ref());
    // Copied once, so a later change of Character::rend does not reach this object.
    chRend = Character::rend;
}

void BlickCharacter::on_frame() {
    if (engine::Object* sprite = ChSprite::tran.get()) {
        engine::Vec3 s = sprite->position();
        object().set_position({s.x, s.y - 0.5f, -20});
    }
    engine::SpriteRenderer* own = rend.get();
    engine::SpriteRenderer* theirs = chRend.get();
    if (own && theirs) {
        own->sprite = theirs->sprite;
        own->flip_x = theirs->flip_x;
    }
}

void BlickCharacter::describe(engine::ClassBuilder<BlickCharacter>&) {}
