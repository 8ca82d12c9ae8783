/*
 * Lets the player tap a floor button from a neighbouring spot to flip a set of platforms. on_press
 * checks that the character is active, close enough and has its sprite at rest in x, then Event
 * plays the button's animation and sound and toggles each platform.
 */
#include "hazards/ButtonPlatform.h"

#include <cmath>

#include "character/ChSprite.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "world/Character.h"
#include "world/PlatformActive.h"

void ButtonPlatform::on_press() {
    if (!Character::isActive || !СontiguousLocation()) return;
    engine::Object* sprite = ChSprite::Obj.get();
    // A sprite with a local x other than 0 is still displaced from its parent, so the tap is
    // dropped, not queued.
    if (sprite && sprite->local_position().x != 0) return;
    Event();
}

bool ButtonPlatform::СontiguousLocation() const {
    engine::Object* character = Character::tran.get();
    if (!character) return false;
    engine::Vec3 b = object().position();
    engine::Vec3 c = character->position();
    // Half a cell each way; a hair of slack, since room offsets like -1.1 are not exact in floats.
    constexpr float slack = 1e-3f;
    // Both distances must be half a cell: from a button at (2.5, 1.5), a character at (2, 1)
    // passes, but one at (2.5, 1) fails because its x distance is 0.
    return std::fabs(std::fabs(b.x - c.x) - 0.5f) < slack && std::fabs(std::fabs(b.y - c.y) - 0.5f) < slack;
}

void ButtonPlatform::Event() {
    if (auto* a = object().get_component<engine::Animator>()) a->set_trigger("Activate");
    engine::instantiate(SoundObj, engine::Vec3{0, 0, 0}, 0.0f);
    for (const engine::ObjectRef& ref : ActivePlatforms) {
        engine::Object* platform = ref.get();
        if (!platform) continue;
        auto* switched = platform->get_component<PlatformActive>();
        if (!switched) {
            engine::log::warning("ButtonPlatform on " + object().path() + ": " + platform->path() +
                                 " carries no PlatformActive");
            continue;
        }
        // Each platform flips from its own state, so one press can show some and hide others.
        switched->Active = !switched->Active;
        if (auto* a = platform->get_component<engine::Animator>())
            a->set_trigger(switched->Active ? "Appearance" : "Disappearance");
    }
}

void ButtonPlatform::describe(engine::ClassBuilder<ButtonPlatform>& c) {
    c.field("ActivePlatforms", &ButtonPlatform::ActivePlatforms);
    c.field("SoundObj", &ButtonPlatform::SoundObj);
}
