#pragma once
// Skips the seated opening when its theme is already playing.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class Bloker_BeginNewMe : public engine::Behaviour {
public:
    // Content.
    engine::ObjectRef NormalCharacter;
    engine::ObjectRef SitCharacter;

    void on_start() override;
    void Block();
    void NormalEvent();

    static void describe(engine::ClassBuilder<Bloker_BeginNewMe>& c);
};
