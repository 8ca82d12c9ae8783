/*
 * Keeps one background music active while the player moves between rooms. Enabling a music runs
 * TakeOver, which settles what becomes of the previous one, records rooms in the static references
 * and usually detaches the newcomer through BecomeActive. The MusicHome left on the room calls
 * Return when that room is entered again. These paths mostly just set Status, and on_frame carries
 * the letter out on the sound source over the following frames. TakeOver must have run first,
 * since it binds aud, without which on_frame does nothing.
 */
#include "music/FonMusic.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "music/MusicHome.h"

engine::Ref<FonMusic> FonMusic::activeFonMusic;
// Room recorded when a music takes over. Its old value moves to StartDestroyedFonMusicParent
// first, as the reverse order would lose the displaced music's room.
engine::ObjectRef FonMusic::StartFonMusicParent;
engine::ObjectRef FonMusic::StartDestroyedFonMusicParent;

namespace {

// The ramps of the thought-space pitch, per second.
constexpr float kPitchSpeed = 1.5f;

bool is_thought_music(const engine::Object& o) {
    return o.tag() == "CogiFonMusik";
}

}  // namespace

FonMusic* FonMusic::Active() {
    FonMusic* m = activeFonMusic.get();
    return m && !m->destroyed() ? m : nullptr;
}

// Falls back to the object's own component because aud stays unbound until the first TakeOver, and
// the clip can be asked for before that.
const engine::SoundClip* FonMusic::Clip() const {
    engine::SoundSource* s = aud.get();
    if (!s) s = object().get_component<engine::SoundSource>();
    return s ? s->clip : nullptr;
}

// The source's volume at creation becomes the level that take-overs, returns and the R ramp
// restore.
void FonMusic::on_created() {
    if (auto* s = object().get_component<engine::SoundSource>()) {
        DefaultVolume = s->volume;
    } else {
        engine::log::warning("FonMusic: \"" + object().path() + "\" has no SoundSource; it stays silent");
    }
}

void FonMusic::on_enabled() {
    TakeOver();
}

// Needs the object still in its room: the parent is noted as home_ and given a MusicHome before
// the detaching. Callers that record the room in the static references must do so first. Without a
// parent the music only becomes active and home_ stays as it was.
void FonMusic::BecomeActive() {
    activeFonMusic = this;
    engine::Object* room = object().parent();
    if (!room) return;
    home_ = room->ref();
    auto* home = room->get_component<MusicHome>();
    if (!home) home = room->add_component<MusicHome>();
    if (std::find(home->Musics.begin(), home->Musics.end(), object().ref()) == home->Musics.end())
        home->Musics.push_back(object().ref());
    // Detached, it outlives its room's deactivation.
    object().set_parent(nullptr, true);
}

// Overwriting Status cancels a fade still running. A thought music climbs from its present pitch
// here, not from zero as in TakeOverThought.
void FonMusic::Return(engine::Object& room) {
    FonMusic* active = Active();
    if (active == this) return;
    engine::SoundSource* s = aud.get();
    if (active && active->Clip() == Clip()) {
        // The same tune already plays on; this copy stops where it is (its room is being activated
        // right now, so it is not moved into it).
        Status = u'P';
        return;
    }
    if (active) {
        StartDestroyedFonMusicParent = StartFonMusicParent;
        active->Status = u'X';
    }
    StartFonMusicParent = room.ref();
    activeFonMusic = this;
    // As a take-over starts: at once at its own volume, while the other fades.
    if (s) {
        s->set_volume(DefaultVolume);
        if (!s->is_playing()) s->play();
    }
    Status = is_thought_music(object()) ? u'A' : u'N';
}

void FonMusic::TakeOver() {
    engine::Object& self = object();
    aud = engine::Ref<engine::SoundSource>(self.ref());
    if (engine::SoundSource* s = aud.get()) s->set_volume(DefaultVolume);
    // The ducked level: a DefaultVolume of 0.8 gives 0.4, while UnlimitVolume leaves it at 0.8, so
    // F and L cause no dip.
    SmallVolume = UnlimitVolume ? DefaultVolume : DefaultVolume * 0.5f;
    FonMusic* active = Active();
    if (is_thought_music(self)) {
        TakeOverThought(active);
        return;
    }
    if (!active) {
        StartFonMusicParent = self.parent() ? self.parent()->ref() : engine::ObjectRef();
    } else if (active != this) {
        StartDestroyedFonMusicParent = StartFonMusicParent;
        StartFonMusicParent = self.parent() ? self.parent()->ref() : engine::ObjectRef();
        active->Status = u'X';
    }
    BecomeActive();
}

// The order of the cases matters: the clips are compared before the tag and UnlimitVolume, so a
// tune is not faded out against an identical one.
void FonMusic::TakeOverThought(FonMusic* active) {
    engine::Object& self = object();
    auto rise_from_silence = [this] {
        Status = u'A';
        if (engine::SoundSource* s = aud.get()) s->set_pitch(0);
    };
    if (!active) {
        if (self.parent()) StartFonMusicParent = self.parent()->ref();
        BecomeActive();
        rise_from_silence();
        return;
    }
    if (active == this) {
        rise_from_silence();
        return;
    }
    const bool sameClip = active->Clip() == Clip();
    if (sameClip && active->MaxPitch == MaxPitch) {
        // This copy stops; the active music plays on undisturbed.
        Status = u'P';
        return;
    }
    // Same tune but another MaxPitch: the old copy goes straight back to the recorded room with no
    // fade, and this one takes its place.
    if (sameClip) {
        active->object().set_parent(StartFonMusicParent.get(), true);
        BecomeActive();
        return;
    }
    if (active->object().tag() == "FonMusik") {
        // The room's music fades out and goes back into its room, to play there again when the
        // player returns, rather than being lost for the rest of the day.
        StartDestroyedFonMusicParent = StartFonMusicParent;
        active->Status = u'X';
        StartFonMusicParent = self.parent() ? self.parent()->ref() : engine::ObjectRef();
        rise_from_silence();
        BecomeActive();
        return;
    }
    // An active music with UnlimitVolume is not marked X, since on_frame would not fade it.
    if (active->UnlimitVolume) {
        BecomeActive();
        return;
    }
    StartDestroyedFonMusicParent = StartFonMusicParent;
    active->Status = u'X';
    StartFonMusicParent = self.parent() ? self.parent()->ref() : engine::ObjectRef();
    BecomeActive();
}

void FonMusic::on_frame() {
    engine::SoundSource* s = aud.get();
    if (!s) return;
    const float dt = engine::time::delta();
    switch (Status) {
        case u'A':
            // Each ramp stops at its target rather than stepping past it for a frame.
            if (s->pitch < MaxPitch) {
                // With a MaxPitch of 1 the rise from zero takes about 0.67 seconds.
                s->set_pitch(std::min(s->pitch + kPitchSpeed * dt, MaxPitch));
            } else {
                s->set_pitch(MaxPitch);
                Status = u'N';
            }
            break;
        // D keeps its letter at zero, so the pitch is held there until another status is set.
        case u'D':
            if (s->pitch > 0) {
                s->set_pitch(std::max(s->pitch - kPitchSpeed * dt, 0.0f));
            } else {
                s->set_pitch(0);
            }
            break;
        // Ducks at once, then climbs back through R: from 0.5 to 1 at a Speed of 0.5 takes one
        // second. L ducks too but stays low.
        case u'F':
            s->set_volume(SmallVolume);
            Status = u'R';
            break;
        case u'L':
            s->set_volume(SmallVolume);
            Status = u'N';
            break;
        case u'P':
            s->stop();
            Status = u'N';
            break;
        case u'R':
            if (s->volume < DefaultVolume) {
                s->set_volume(std::min(s->volume + Speed * dt, DefaultVolume));
            } else {
                s->set_volume(DefaultVolume);
                Status = u'N';
            }
            break;
        case u'X':
            if (UnlimitVolume) break;
            if (!s->is_playing()) s->play();
            if (s->volume > 0) {
                s->set_volume(std::max(s->volume - Speed * dt, 0.0f));
            } else {
                s->set_volume(0);
                Status = u'N';
                // Back into its room, where it falls silent with the room; with its room gone nothing
                // could bring it back, so it goes.
                engine::Object* room = home_.empty() ? StartDestroyedFonMusicParent.get() : home_.get();
                // A home_ that was set but whose room is gone gives null, so the fallback room is
                // not used and the music is destroyed.
                if (room) {
                    object().set_parent(room, true);
                } else {
                    engine::destroy(&object());
                }
            }
            break;
        default:
            break;
    }
}

// Only one letter is held, so a second call before the next frame replaces the first. With no
// active music the request is dropped.
void FonMusic::SetStatus(char16_t newStatus) {
    if (FonMusic* m = Active()) m->Status = newStatus;
}

void FonMusic::End() {
    if (FonMusic* m = Active()) engine::destroy(&m->object());
    activeFonMusic = nullptr;
}

void FonMusic::Play() {
    FonMusic* m = Active();
    if (!m) return;
    if (engine::SoundSource* s = m->aud.get()) s->play();
}

// Only direct children of the room count, and the active music is skipped. FonMusik is searched
// before CogiFonMusik, so a room holding both gives the former.
FonMusic* FonMusic::MusikInRoom(engine::Object* checkedRoom) {
    if (!checkedRoom) return nullptr;
    FonMusic* active = Active();
    for (const char* tag : {"FonMusik", "CogiFonMusik"}) {
        for (engine::Object* o : engine::find_all_with_tag(tag)) {
            auto* m = o->get_component<FonMusic>();
            if (m && m != active && o->parent() == checkedRoom) return m;
        }
    }
    return nullptr;
}

void FonMusic::Destroy() {
    engine::destroy(&object());
}

void FonMusic::describe(engine::ClassBuilder<FonMusic>& c) {
    c.field("SmallVolume", &FonMusic::SmallVolume);
    c.field("DefaultVolume", &FonMusic::DefaultVolume);
    c.field("Speed", &FonMusic::Speed);
    c.field("MaxPitch", &FonMusic::MaxPitch);
    c.field("Status", &FonMusic::Status);
    c.field("UnlimitVolume", &FonMusic::UnlimitVolume);
    c.class_field("activeFonMusic", &FonMusic::activeFonMusic);
    c.class_field("StartFonMusicParent", &FonMusic::StartFonMusicParent);
    c.class_field("StartDestroyedFonMusicParent", &FonMusic::StartDestroyedFonMusicParent);
    c.event("Destroy", &FonMusic::Destroy);
}
