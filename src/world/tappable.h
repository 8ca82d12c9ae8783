#pragma once
// What makes an object tappable: a live clickable area on it and a live behaviour that answers
// presses or releases. The hotspot glow and the grid both go by it, so a new kind of tappable thing
// needs no list.
#include "engine/core/object.h"

bool takes_taps(const engine::Object& object);

// The tappable thing standing on the tile's own spot (at its centre), or nullptr: a tap on the tile's
// uncovered edge is meant for it, and the character walks up to it rather than into it.
engine::Object* tappable_thing_on(const engine::Object& tile);
