#pragma once
// A canvas gives the text labels below it their sorting layer and order.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace engine {

class Canvas : public Behaviour {
public:
    std::string sorting_layer = "Default";
    int order = 0;

    static void describe(ClassBuilder<Canvas>& c);
};

}  // namespace engine
