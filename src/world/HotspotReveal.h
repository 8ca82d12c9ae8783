#pragma once
// A long press on the floor or on nothing shows, for a moment, every object of the room that answers a
// tap: a phone has no hover to find them by. It never walks and never counts as a tap. One per day
// (on the day's camera); it looks at the room the character is in.
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

class HotspotReveal : public engine::Behaviour {
public:
    engine::ObjectRef glowObj;  // content: one glow, copied over each object and fading by itself
    float holdSeconds = 0.5f;   // content: how long the finger stays down
    float slack = 0.3f;         // content: how far (world units) it may wander meanwhile

    void on_frame() override;

    // Glows over every tappable object of the character's room; returns how many.
    int Reveal();
    // The room's objects that take a tap, floor tiles left out: an active object with a live clickable
    // area and a live behaviour that answers presses or releases.
    static std::vector<engine::Object*> Hotspots(engine::Object& room);

    static void describe(engine::ClassBuilder<HotspotReveal>& c);

private:
    unsigned press_ = 0;     // the press being watched
    bool watching_ = false;  // it may still become a long press
    float held_ = 0;
};
