#pragma once
// Background music of a room or a thought space. The one enabled last takes over as the active music
// and leaves its room, so it outlives the room's deactivation; other parts steer it by a status letter
// that its per-frame handler carries out as a volume or pitch ramp, a stop or a duck.
#include "engine/audio/sound_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class FonMusic : public engine::Behaviour {
public:
    float SmallVolume = 0;
    float DefaultVolume = 1;
    // Content.
    float Speed = 0.5f;
    float MaxPitch = 1;
    engine::Ref<engine::SoundSource> aud;
    char16_t Status = u'N';
    bool UnlimitVolume = false;

    static engine::Ref<FonMusic> activeFonMusic;
    static engine::ObjectRef StartFonMusicParent;
    static engine::ObjectRef StartDestroyedFonMusicParent;

    void on_created() override;
    void on_enabled() override;
    void on_frame() override;

    static void SetStatus(char16_t newStatus);
    static void End();
    static void Play();
    static FonMusic* MusikInRoom(engine::Object* checkedRoom);
    // The active music, or none (a destroyed one counts as none).
    static FonMusic* Active();
    void Destroy();
    // Its room is entered again while it is away from it (fading out, or displaced): it takes over once
    // more, as its enabling there would have made it.
    void Return(engine::Object& room);

    // The clip its sound source plays, or none.
    const engine::SoundClip* Clip() const;

    static void describe(engine::ClassBuilder<FonMusic>& c);

private:
    void TakeOver();
    void TakeOverThought(FonMusic* active);
    void BecomeActive();
    // Where a fade ends: its own room, so that fades overlapping in a quick passage each go home.
    engine::ObjectRef home_;
};
