/*
 * Runs the timing game of the player's attack. The UpdatePosition event lays out the zones for the
 * animator's "SpeedLevel" and allows one tap. on_press() freezes a copy of the marker and, by the
 * WinStatus that AttakZone maintains, goes to Attak() or Miss(). Attak() passes the hit to the
 * focused Fighter, and the End event closes the panel and opens the attack panel of a living
 * enemy.
 */
#include "fight/attack/PlayerAttak.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/draw/sprite_renderer.h"
#include "fight/FightSystem.h"
#include "fight/Fighter.h"

// Static, so AttakZone can write it without knowing the panel.
bool PlayerAttak::WinStatus = false;

namespace {

// x and width drawn from closed ranges; y fixed, z kept, y and z scales 1.
void place_zone(engine::Object* zone, float minX, float maxX, float minW, float maxW) {
    const float x = engine::random::range(minX, maxX);
    const float w = engine::random::range(minW, maxW);
    // Tested after both draws, so a missing zone uses up as many random numbers as a present one.
    if (!zone) return;
    zone->set_local_position({x, -0.47f, zone->local_position().z});
    zone->set_local_scale({w, 1, 1});
}

int colour_index() {
    // Rounding down gives 0 to 5: a draw of 5.7 becomes 5, and 5.99 keeps the result from reaching
    // 6.
    return static_cast<int>(std::floor(engine::random::range(0.0f, 5.99f)));
}

void paint(engine::Object* o, const std::vector<engine::Color>& colours, int index) {
    auto* r = o ? o->get_component<engine::SpriteRenderer>() : nullptr;
    // An index beyond the list leaves the sprite's colour as it is, so ZoneColors may hold fewer
    // than six entries.
    if (r && index >= 0 && index < static_cast<int>(colours.size())) r->color = colours[static_cast<std::size_t>(index)];
}

void set_active(engine::Object* o, bool active) {
    if (o) o->set_active(active);
}

}  // namespace

void PlayerAttak::on_created() {
    engine::Object& self = object();
    anim = self.get_component<engine::Animator>() ? engine::Ref<engine::Animator>(self.ref()) : nullptr;
}

void PlayerAttak::UpdatePosition() {
    // Allows a tap again. Without this the first tap would be the last one accepted.
    stopped_ = false;
    engine::Object& self = object();
    engine::Object* zone = self.find_child("AttakZone");
    engine::Object* face1 = self.find_child("FaceAttakZone_1");
    engine::Object* face2 = self.find_child("FaceAttakZone_2");
    engine::Object* sample = self.find_child("NeededAttakColor");
    // Without an animator the level counts as 0, which is laid out like level 1.
    const int level = anim ? anim->get_integer("SpeedLevel") : 0;
    switch (level) {
        case 0:
        case 1:
            place_zone(zone, 0, 1.4f, 0.45f, 0.6f);
            // Where this pass's zone lies, as drawn: a window driver under test times its tap from it.
            if (zone) engine::log::info("AttakZone " + std::to_string(zone->local_position().x));
            set_active(face1, false);
            set_active(face2, false);
            set_active(sample, false);
            paint(zone, ZoneColors, 0);
            return;
        case 2: {
            // Higher levels narrow the zone: its width is at most 0.6 at level 1, 0.5 at level 2
            // and 0.25 at level 3.
            place_zone(zone, -1, 1.4f, 0.2f, 0.5f);
            place_zone(face1, -1, 1.4f, 0.2f, 0.5f);
            set_active(face1, true);
            set_active(face2, false);
            set_active(sample, true);
            const int i = colour_index();
            // Drawn again until it differs from i, so the false zone does not get the index shared
            // by the sample and the real zone.
            int k = colour_index();
            while (k == i) k = colour_index();
            paint(sample, ZoneColors, i);
            paint(zone, ZoneColors, i);
            paint(face1, ZoneColors, k);
            return;
        }
        case 3: {
            place_zone(zone, -1.2f, 1.4f, 0.15f, 0.25f);
            place_zone(face1, -1.2f, 1.4f, 0.15f, 0.25f);
            place_zone(face2, -1.2f, 1.4f, 0.15f, 0.25f);
            set_active(face1, true);
            set_active(face2, true);
            set_active(sample, true);
            const int i = colour_index();
            int k = colour_index();
            while (k == i) k = colour_index();
            // Must differ from both earlier indices: with i = 2 and k = 4, a draw of 2 or 4 is
            // repeated.
            int m = colour_index();
            while (m == k || m == i) m = colour_index();
            paint(sample, ZoneColors, i);
            paint(zone, ZoneColors, i);
            paint(face1, ZoneColors, k);
            paint(face2, ZoneColors, m);
            return;
        }
        default:
            // Any other level leaves the zones where they were, though the tap has already been
            // allowed again.
            return;
    }
}

void PlayerAttak::on_press() {
    // One tap counts for each pass; later ones are ignored until UpdatePosition() runs.
    if (stopped_) return;
    stopped_ = true;
    engine::Object& self = object();
    // Contacts are worked out before taps in a frame, so WinStatus and the marker's position are
    // those of the picture the player tapped on.
    engine::Object* marker = self.find_child("AttakMetka");
    engine::Object* stopped = self.find_child("StoppedAttakMetka");
    if (marker && stopped) stopped->set_position(marker->position());
    if (WinStatus) {
        Attak();
    } else {
        Miss();
    }
}

void PlayerAttak::Attak() {
    if (anim) anim->set_trigger("Attak");
    // Read again here, not remembered from the layout, so the hit follows the value at the moment
    // of the call.
    const int speed = anim ? anim->get_integer("SpeedLevel") : 0;
    int level = 0;
    engine::ObjectRef sound;
    switch (speed) {
        case 0:
        case 1: level = 1; sound = AttakSoundObj_1; break;
        case 2: level = 2; sound = AttakSoundObj_2; break;
        case 3: level = 3; sound = AttakSoundObj_3; break;
        // An unknown level has played "Attak" by now but makes no sound and does no damage.
        default: return;
    }
    if (engine::Object* s = sound.get()) engine::instantiate(s);
    // Damage() may call Fighter::Die(), which can move FocusedFighter to another enemy during this
    // call.
    if (Fighter* enemy = FightSystem::FocusedFighter.get()) enemy->Damage(level);
}

void PlayerAttak::Miss() {
    if (engine::Object* s = MissSoundObj.get()) engine::instantiate(s);
    if (anim) anim->set_trigger("Miss");
}

void PlayerAttak::End() {
    // Closed before the search, so the panel goes away even when no enemy is left to answer.
    object().set_active(false);
    for (const engine::Ref<Fighter>& f : FightSystem::Fighters) {
        Fighter* enemy = f.get();
        // Beaten enemies stay in the list while their death plays, so they are passed over. With
        // the first beaten and the second living, the second one's panel opens; with none living,
        // no panel does.
        if (!enemy || !enemy->isLife) continue;
        if (engine::Object* panel = enemy->object().find_child("FighterAttakPanel")) panel->set_active(true);
        return;
    }
}

void PlayerAttak::describe(engine::ClassBuilder<PlayerAttak>& c) {
    c.class_field("WinStatus", &PlayerAttak::WinStatus);
    c.field("MissSoundObj", &PlayerAttak::MissSoundObj);
    c.field("AttakSoundObj_1", &PlayerAttak::AttakSoundObj_1);
    c.field("AttakSoundObj_2", &PlayerAttak::AttakSoundObj_2);
    c.field("AttakSoundObj_3", &PlayerAttak::AttakSoundObj_3);
    c.field("ZoneColors", &PlayerAttak::ZoneColors);
    c.event("UpdatePosition", &PlayerAttak::UpdatePosition);
    // Attak and Miss are registered as events too, so they can run without passing through
    // on_press() and its one-tap check.
    c.event("Attak", &PlayerAttak::Attak);
    c.event("Miss", &PlayerAttak::Miss);
    c.event("End", &PlayerAttak::End);
}
