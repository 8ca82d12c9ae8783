#pragma once
// A location's name card: shown on screen when the location is entered, gone on a tap.
#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class LocationName : public engine::Behaviour {
public:
    // Content: the card's sound (may be none).
    engine::ObjectRef LocationSoundObj;

    void on_start() override;
    void on_press() override;

    // Animation events.
    void CreateLocationSound();
    void Destroy();

    static void describe(engine::ClassBuilder<LocationName>& c);
};
