#pragma once
// A tile's centre child: a tap on it is a tap on the tile.
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class PlatformCustomCenter : public engine::Behaviour {
public:
    void on_press() override;

    static void describe(engine::ClassBuilder<PlatformCustomCenter>& c);
};
