/*
 * Picks one of four clips at random as it starts and plays it; having been kept across loads, the
 * object lasts until the a_Destroy event.
 */
#include "character/TransitionMetka.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"

void TransitionMetka::on_start() {
    aud = engine::Ref<engine::SoundSource>(object().ref());
    object().keep_across_load();
    object().set_name("TransitionMetka");
    float r = engine::random::range(0.0f, 1.0f);
    // The bounds are exclusive, so 0.25 already gives Step2 and 0.75 gives Step4.
    const engine::SoundClip* clip = r < 0.25f ? Step1 : r < 0.5f ? Step2 : r < 0.75f ? Step3 : Step4;
    if (aud) {
        aud->set_clip(clip);
        aud->play();
    }
}

void TransitionMetka::a_Destroy() {
    engine::destroy(&object());
}

void TransitionMetka::describe(engine::ClassBuilder<TransitionMetka>& c) {
    c.field("Step1", &TransitionMetka::Step1);
    c.field("Step2", &TransitionMetka::Step2);
    c.field("Step3", &TransitionMetka::Step3);
    c.field("Step4", &TransitionMetka::Step4);
    c.event("a_Destroy", &TransitionMetka::a_Destroy);
}
