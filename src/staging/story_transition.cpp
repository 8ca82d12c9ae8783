#include "staging/story_transition.h"

#include "dialogue/Talker.h"
#include "engine/animation/animator.h"
#include "rooms/Kamera.h"
#include "story/Day.h"
#include "world/Character.h"

namespace staging {

void story_transition(engine::Object& self, engine::ObjectRef nextRoom, std::string_view dayTrigger) {
    // The dialogue ends first: with no speech panel left it hands control back, which the passage
    // must not do.
    Talker::SayEnd();
    Character::isActive = false;
    Kamera::isTransition = true;
    Kamera::NextRoom = nextRoom;
    // What the last door stored belongs to that door: its arrival spot may lie in another room (or a
    // day long gone) and its facing code would turn her for no reason. She arrives where the next
    // room keeps her, facing as she did.
    Kamera::NewChPosObj.reset();
    Kamera::CustomPlayerRichtung = 0;
    if (engine::Animator* anim = Day::anim.get()) anim->set_trigger(dayTrigger);
    if (engine::Object* say = self.find_child("SayPos")) say->set_active(false);
}

}  // namespace staging
