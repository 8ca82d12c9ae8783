#pragma once
// The hit-point bars of the player and the enemies are drawn the same way: the child "LineHP" is
// 36 units wide at full health and shrinks in proportion to the hit points left.
namespace engine {
class Object;
}

namespace fight {

void scale_hp_line(engine::Object* line, int current, int maximum);

}  // namespace fight
