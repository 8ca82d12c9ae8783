#pragma once
// Chooses between two versions of an opening scene by the music that plays when it is created.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Blocker_NewMe : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef BeginTheme;
    engine::ObjectRef CharacterSit;
    engine::ObjectRef NormalCharacter;

    void on_created() override;
    void Event();

    static void describe(engine::ClassBuilder<Blocker_NewMe>& c);
};
