#pragma once
// A platform that may start a random fight when the character steps on it.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class AttakerPlatform : public engine::Behaviour {
public:
    // Content: the fights it can start, and the chance of one per step onto it.
    std::vector<engine::ObjectRef> FightArens;
    float Opportunity = 0;

    static engine::ObjectRef LetzteAttakerPlatform;

    void on_trigger_enter(const engine::Contact& contact) override;
    void Attak();

    static void describe(engine::ClassBuilder<AttakerPlatform>& c);
};
