#include "music/LoopSoundEffect.h"

#include "engine/audio/sound_source.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

void LoopSoundEffect::on_start() {
    // One name for every copy, whatever template it was made from.
    object().set_name("LoopSound");
}

void LoopSoundEffect::a_Destroy() {
    auto* aud = object().get_component<engine::SoundSource>();
    if (!aud || !aud->is_playing()) engine::destroy(&object());
}

void LoopSoundEffect::describe(engine::ClassBuilder<LoopSoundEffect>& c) {
    c.event("a_Destroy", &LoopSoundEffect::a_Destroy);
}
