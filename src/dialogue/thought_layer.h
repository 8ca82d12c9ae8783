#pragma once
// Panels opened in a thought space draw on the "Mental" layer, seen only inside the space's mask.
namespace engine {
class Object;
}

// The active space is a thought space.
bool in_thought_space();
// Sprites of the object go on the "Mental" layer, drawn only inside the mask; a canvas goes on the
// "Mental" layer.
void put_on_thought_layer(engine::Object& object, bool with_children);
