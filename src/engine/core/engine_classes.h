#pragma once
// Registers the engine's own components (sprites, text, camera, animator, areas, sound) by name.

namespace engine {
void register_engine_classes();
}
