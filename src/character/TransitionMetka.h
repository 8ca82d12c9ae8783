/*
 * Declares four clips, filled by name from content, and the source that plays the one on_start
 * draws.
 */
#pragma once
// A one-off transition sound that survives a change of scene.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"
#include "engine/audio/sound_source.h"

class TransitionMetka : public engine::Behaviour {
public:
    // Content.
    const engine::SoundClip* Step1 = nullptr;
    const engine::SoundClip* Step2 = nullptr;
    const engine::SoundClip* Step3 = nullptr;
    const engine::SoundClip* Step4 = nullptr;
    engine::Ref<engine::SoundSource> aud;

    void on_start() override;
    // Bound as an event in describe; a scene change does not remove the object, so this has to.
    void a_Destroy();

    static void describe(engine::ClassBuilder<TransitionMetka>& c);
};
