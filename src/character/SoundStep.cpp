/*
 * Runs two independent jobs on one object. on_frame counts CreateSlepTime down and then creates
 * EndObjCreate once; on_trigger_enter, only with SoundPhysic set, borrows a platform's clips and
 * plays one of them. The a_ methods are events, and a_Destroy holds back until both the sound and
 * the countdown are over.
 */
#include "character/SoundStep.h"

#include "engine/areas/circle_area.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/audio/sound_source.h"
#include "engine/core/time.h"
#include "world/Platform.h"

void SoundStep::on_created() {
    // Leaves the parent so that the sound does not travel with whatever it was created under.
    object().set_parent(nullptr, true);
}

void SoundStep::on_frame() {
    if (followUpDone_) return;
    if (CreateSlepTime > 0) {
        CreateSlepTime -= engine::time::delta();
        // The frame that uses up the delay goes straight on: 0.05 s left and a delta of 0.1 s give
        // -0.05, and the follow-up is created at once.
        if (CreateSlepTime > 0) return;
    }
    if (EndObjCreate) {
        engine::Object* t = EndObjCreate.get();
        engine::instantiate(t, t->local_position(), t->local_rotation());
        followUpDone_ = true;
    }
}

void SoundStep::on_trigger_enter(const engine::Contact& col) {
    if (col.tag != "Platform" || !SoundPhysic) return;
    // Only the first platform counts.
    if (auto* area = object().get_component<engine::CircleArea>()) area->set_enabled(false);
    engine::Object* other = col.other.get();
    // A tagged object without a Platform component leaves this object's own clips in use.
    if (Platform* p = other ? other->get_component<Platform>() : nullptr) {
        Step_1 = p->Step_1;
        Step_2 = p->Step_2;
        Step_3 = p->Step_3;
        Step_4 = p->Step_4;
    }
    GetRandomSound();
}

void SoundStep::GetRandomSound() {
    float r = engine::random::range(0.0f, 1.0f);
    // Four equal quarters with the upper bound included: 0.25 still gives Step_1, 0.6 gives
    // Step_3.
    const engine::SoundClip* clip = r <= 0.25f ? Step_1 : r <= 0.5f ? Step_2 : r <= 0.75f ? Step_3 : Step_4;
    if (auto* aud = object().get_component<engine::SoundSource>()) {
        aud->set_clip(clip);
        aud->play();
    }
}

void SoundStep::a_Destroy() {
    auto* aud = object().get_component<engine::SoundSource>();
    // A call that comes too early does nothing and is not remembered, so the event has to arrive
    // again later.
    if ((!aud || !aud->is_playing()) && CreateSlepTime <= 0) engine::destroy(&object());
}

void SoundStep::a_UnlimitDestroy() {
    engine::destroy(&object());
}

void SoundStep::a_CopySound() {
    engine::Object& self = object();
    // The copy detaches itself as it is created; only then does it go under this object's parent.
    engine::Object* copy = engine::instantiate(&self, self.position(), 0.0f);
    if (!copy) return;
    copy->set_name(self.name());
    copy->set_parent(self.parent(), true);
}

void SoundStep::describe(engine::ClassBuilder<SoundStep>& c) {
    c.field("SoundPhysic", &SoundStep::SoundPhysic);
    c.field("EndObjCreate", &SoundStep::EndObjCreate);
    c.field("CreateSlepTime", &SoundStep::CreateSlepTime);
    c.field("Step_1", &SoundStep::Step_1);
    c.field("Step_2", &SoundStep::Step_2);
    c.field("Step_3", &SoundStep::Step_3);
    c.field("Step_4", &SoundStep::Step_4);
    c.event("a_Destroy", &SoundStep::a_Destroy);
    c.event("a_UnlimitDestroy", &SoundStep::a_UnlimitDestroy);
    c.event("a_CopySound", &SoundStep::a_CopySound);
}
