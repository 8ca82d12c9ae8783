#pragma once
// The main menu, the first thing a player sees: its labels show in the device's language, so it
// chooses the language as it opens, before the loader (which play wakes) does it again.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace engine {
class Object;
}

class MainMenu : public engine::Behaviour {
public:
    void on_created() override;

    // Back on the menu: closes its information panel when open; false when there is nothing to
    // close (the caller quits).
    bool Back();

    // The open menu, or none.
    static MainMenu* Open();
    // Its play button (the event button that wakes the loader), or none.
    engine::Object* PlayControl();

    static void describe(engine::ClassBuilder<MainMenu>& c);
};
