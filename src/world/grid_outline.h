#pragma once
// The walking grid in the debug overlay: every walkable cell, the character's cell and its target.
void add_grid_outline();
