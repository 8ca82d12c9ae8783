#pragma once
// Left on a room by the music that leaves it when it takes over. Entering the room again while that
// music is still away (fading out after another took over, or displaced) brings it back as the active
// music, just as if it had been enabled there: without this a quick return, or a return from a thought
// space, would keep the other room's music playing.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class MusicHome : public engine::Behaviour {
public:
    // The music objects whose room this is.
    std::vector<engine::ObjectRef> Musics;

    void on_enabled() override;

    static void describe(engine::ClassBuilder<MusicHome>& c);
};
