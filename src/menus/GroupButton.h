#pragma once
// Opens the game's web page through the platform.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class GroupButton : public engine::Behaviour {
public:
    // Content.
    std::string URL_adress;
    engine::ObjectRef ClickSoundObj;

    void on_press() override;
    void Event();

    static void describe(engine::ClassBuilder<GroupButton>& c);
};
