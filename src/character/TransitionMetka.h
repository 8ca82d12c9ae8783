#pragma once
// A one-off transition sound that survives a change of scene.
#include "engine/assets.h"
#include "engine/behaviour.h"
#include "engine/object_ref.h"
#include "engine/registry.h"
#include "engine/sound_source.h"

class TransitionMetka : public engine::Behaviour {
public:
    // Content.
    const engine::SoundClip* Step1 = nullptr;
    const engine::SoundClip* Step2 = nullptr;
    const engine::SoundClip* Step3 = nullptr;
    const engine::SoundClip* Step4 = nullptr;
    engine::Ref<engine::SoundSource> aud;

    void on_start() override;
    void a_Destroy();

    static void describe(engine::ClassBuilder<TransitionMetka>& c);
};
