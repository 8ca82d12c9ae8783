#pragma once
// A text label: UTF-8 text drawn inside a rectangle centred on its object, on the nearest canvas's layer.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/draw/drawables.h"
#include "engine/reflect/registry.h"

namespace engine {

class TextLabel : public Behaviour {
public:
    std::string text;
    float size = 0.3f;  // line height in world units
    Color color{0, 0, 0, 1};
    Vec2 rect{3, 1};                 // width and height in world units
    std::string h_align = "center";  // "left", "center", "right"
    std::string v_align = "middle";  // "top", "middle", "bottom"
    bool wrap = true;
    int order = 0;  // added to the canvas's order

    static void describe(ClassBuilder<TextLabel>& c);

    ~TextLabel() override;
    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

private:
    DrawSlot draw_slot_;
};

}  // namespace engine
