/*
 * Decides at creation, from the name of the object that holds the active music, whether this
 * object deletes itself or takes over. With no music, or music under another name, Event turns on
 * this object's own sound and swaps the seated character for the normal one.
 */
#include "story/Blocker_NewMe.h"

#include "engine/audio/sound_source.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"

void Blocker_NewMe::on_created() {
    FonMusic* music = FonMusic::activeFonMusic.get();
    if (!music) {
        engine::log::info("!P0");
        Event();
        return;
    }
    engine::log::info("P0");
    // The whole name has to match: "ThemeObj_NewMe" without the suffix counts as other music and
    // leads to Event.
    if (music->object().name() == "ThemeObj_NewMe (Begin)") {
        engine::log::info("P1");
        // The opening's theme goes on playing; nothing else changes.
        engine::destroy(&object());
        return;
    }
    engine::log::info("!P1");
    Event();
}

void Blocker_NewMe::Event() {
    // The object is fetched before the component is removed, because the steps after the removal
    // work on the object and no longer go through this component.
    engine::Object& self = object();
    self.remove_component(this);
    self.set_tag("CogiFonMusik");
    if (auto* source = self.get_component<engine::SoundSource>()) source->set_enabled(true);
    if (auto* music = self.get_component<FonMusic>()) music->set_enabled(true);
    engine::destroy(BeginTheme);
    engine::destroy(CharacterSit);
    if (NormalCharacter) NormalCharacter->set_active(true);
}

void Blocker_NewMe::describe(engine::ClassBuilder<Blocker_NewMe>& c) {
    c.field("BeginTheme", &Blocker_NewMe::BeginTheme);
    c.field("CharacterSit", &Blocker_NewMe::CharacterSit);
    c.field("NormalCharacter", &Blocker_NewMe::NormalCharacter);
}
