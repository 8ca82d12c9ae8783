/*
 * Looks once, at start, at the name of the object that holds the active music. On a match the
 * normal character replaces the seated one and this object goes; with other music or none, only
 * this component is removed and the scene stays as it was set up.
 */
#include "story/Bloker_BeginNewMe.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "music/FonMusic.h"

void Bloker_BeginNewMe::on_start() {
    FonMusic* music = FonMusic::activeFonMusic.get();
    if (music && music->object().name() == "ThemeObj_NewMe") {
        Block();
    } else {
        NormalEvent();
    }
}

void Bloker_BeginNewMe::Block() {
    engine::destroy(SitCharacter);
    if (NormalCharacter) NormalCharacter->set_active(true);
    engine::destroy(&object());
}

void Bloker_BeginNewMe::NormalEvent() {
    object().remove_component(this);
}

void Bloker_BeginNewMe::describe(engine::ClassBuilder<Bloker_BeginNewMe>& c) {
    c.field("NormalCharacter", &Bloker_BeginNewMe::NormalCharacter);
    c.field("SitCharacter", &Bloker_BeginNewMe::SitCharacter);
}
