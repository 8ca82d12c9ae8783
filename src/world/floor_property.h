#pragma once

// The map property "floor" of a tile: the footstep kind of its platform, "carpet" giving the sounds
// step_carpet_1 to step_carpet_4.
void add_floor_property();
