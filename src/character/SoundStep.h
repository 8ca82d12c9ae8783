#pragma once
// A footstep sound object: stays where it was made, can take its clips from the platform it touches,
// can create a follow-up object after a delay, and destroys itself from its animation.
#include "engine/content/assets.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class SoundStep : public engine::Behaviour {
public:
    // Content.
    bool SoundPhysic = false;
    engine::ObjectRef EndObjCreate;
    float CreateSlepTime = 0;
    const engine::SoundClip* Step_1 = nullptr;
    const engine::SoundClip* Step_2 = nullptr;
    const engine::SoundClip* Step_3 = nullptr;
    const engine::SoundClip* Step_4 = nullptr;

    void on_created() override;
    void on_frame() override;
    void on_trigger_enter(const engine::Contact& col) override;
    void GetRandomSound();
    void a_Destroy();
    void a_UnlimitDestroy();
    void a_CopySound();

    static void describe(engine::ClassBuilder<SoundStep>& c);

private:
    bool followUpDone_ = false;
};
