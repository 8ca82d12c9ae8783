#pragma once
// Fades its object's sprite out over `seconds` of game time, then destroys the object: a marker that
// needs no animation clip of its own.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class FadeOut : public engine::Behaviour {
public:
    float seconds = 0.6f;  // content

    void on_start() override;
    void on_frame() override;

    static void describe(engine::ClassBuilder<FadeOut>& c);

private:
    float elapsed_ = 0;
    float start_alpha_ = 1;
};
