#pragma once
// A floor button that switches a set of appearing platforms on and off.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class ButtonPlatform : public engine::Behaviour {
public:
    // Content: objects carrying PlatformActive, and the click sound.
    std::vector<engine::ObjectRef> ActivePlatforms;
    engine::ObjectRef SoundObj;

    void on_press() override;
    // The character stands on a diagonal neighbour of the button's cell.
    bool СontiguousLocation() const;
    void Event();

    static void describe(engine::ClassBuilder<ButtonPlatform>& c);
};
