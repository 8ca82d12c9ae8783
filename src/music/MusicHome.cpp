#include "music/MusicHome.h"

#include "engine/core/object.h"
#include "music/FonMusic.h"

void MusicHome::on_enabled() {
    for (const engine::ObjectRef& ref : Musics) {
        engine::Object* o = ref.get();
        auto* music = o ? o->get_component<FonMusic>() : nullptr;
        // Back in the room it is enabled with it and takes over by itself.
        if (!music || music->destroyed() || o->parent() == &object()) continue;
        music->Return(object());
    }
}

void MusicHome::describe(engine::ClassBuilder<MusicHome>& c) {
    c.field("Musics", &MusicHome::Musics);
}
