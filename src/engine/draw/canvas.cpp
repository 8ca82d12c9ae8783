/*
 * Registers the canvas's sorting layer and order as reflected fields.
 */
#include "engine/draw/canvas.h"

namespace engine {

void Canvas::describe(ClassBuilder<Canvas>& c) {
    c.field("sorting_layer", &Canvas::sorting_layer);
    c.field("order", &Canvas::order);
}

}  // namespace engine
