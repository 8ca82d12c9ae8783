#include "character/ChSprite.h"

#include <algorithm>
#include <cmath>

#include "character/ChComponents.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "world/Character.h"
#include "world/Platform.h"
#include "world/world_links.h"

engine::ObjectRef ChSprite::Obj;
engine::ObjectRef ChSprite::tran;

namespace {
constexpr engine::Vec3 kRest{0, 0, -10};
}

void ChSprite::Init() {
    Obj = object().ref();
    tran = object().ref();
}

void ChSprite::on_frame() {
    if (!Character::isActive) return;
    engine::Object& self = object();
    engine::Vec3 p = self.local_position();
    bool climbing = Character::isClimb;
    if (p.x == 0) {
        // A ladder whose dots share x leaves the climb nothing but a vertical offset: glide straight.
        if (climbing && p.y != 0) GlideStraight(p);
        return;
    }
    if (!climbing && p.x > -0.001f && p.x < 0.001f) {
        FinishStep();
        return;
    }
    // The signs of the offset tell which step left the sprite here.
    bool towardsPositiveX = p.x < 0;  // "R" and "D"
    float sx = towardsPositiveX ? 1.0f : -1.0f;
    float sy = p.y < 0 ? 1.0f : -1.0f;
    float s = engine::time::delta() * Speed * (climbing ? 1.25f : 2.0f);
    float dx = s;
    float dy = 0;
    // A purely horizontal offset has no ratio to split by; it is all horizontal.
    if (p.y != 0) {
        float k = std::fabs(p.x / p.y);
        dx = s * k / (k + 1);
        dy = s - dx;
    }
    // In the local units of the step that pushed the sprite away, so the glide stays one step long
    // under a scaled character.
    self.set_local_position({p.x + sx * dx, p.y + sy * dy, p.z});
    float x = self.local_position().x;
    if ((towardsPositiveX && x >= 0) || (!towardsPositiveX && x <= 0)) FinishStep();
}

void ChSprite::GlideStraight(engine::Vec3 p) {
    float s = engine::time::delta() * Speed * 1.25f;
    float y = p.y > 0 ? std::max(0.0f, p.y - s) : std::min(0.0f, p.y + s);
    object().set_local_position({0, y, p.z});
    if (y == 0) FinishStep();
}

void ChSprite::FinishStep() {
    if (engine::Object* sprite = tran.get()) sprite->set_local_position(kRest);
    if (Character::isClimb) {
        Character::EndClimb();
        return;
    }
    if (!Character::Way) return;
    if (Character::Way->empty()) {
        Character::FinishMove();
    } else {
        Character::Move();
    }
}

void ChSprite::CreateBlut() {
    if (Character::BlutIndex <= 0) return;
    engine::Object* platform = Platform::LetztePlatform.get();
    if (!platform || platform->find_child("Falle")) return;
    engine::ObjectRef mark = Character::BlutIndex == 1   ? ChComponents::Blut_1
                             : Character::BlutIndex == 2 ? ChComponents::Blut_2
                                                         : ChComponents::Blut_3;
    engine::Object* character = Character::tran.get();
    if (!mark || !character) return;
    engine::Vec3 c = character->position();
    // Made under the platform, so its own creation already sees where it lies.
    engine::instantiate(mark, {c.x, c.y, -1}, 0.0f, platform);
    Character::BlutIndex -= 1;
}

void ChSprite::describe(engine::ClassBuilder<ChSprite>& c) {
    c.class_field("Obj", &ChSprite::Obj);
    c.class_field("tran", &ChSprite::tran);
    c.event("CreateBlut", &ChSprite::CreateBlut);
    // The character moves this object back on every step and waits for it to come home.
    world_links().sprite = [] { return tran.get(); };
}
