#pragma once
// The steps that both kinds of portal take in their passage.
#include "engine/core/math.h"
#include "engine/core/object_ref.h"

namespace engine {
class Object;
}

namespace portal_steps {

// A press on a portal: false while the player is held; walks next to it when she is not there; true
// once she stands next to it at rest.
bool ready_to_pass(engine::Object& portal);
// The portal's own talker speaks instead of a passage, unless its branch is "Ignore".
bool remark(engine::Object& portal);
// The active ordinary room, else the active thought space.
engine::Object* active_room();
bool is_thought_space(const engine::Object& o);
void save_game();
// The camera's backdrop "Fon", shown in thought spaces.
void set_fon(bool on);
// NewSpaceObj is another room with a Space, and there is a circle to end the passage; warns if not.
bool usable_target(const engine::Object& portal, const engine::ObjectRef& target, const engine::ObjectRef& circle);
// The active character's animation freezes in its current frame.
void freeze_character();
// At the portal's child "ParentCogiTran", or at the portal.
void create_circle(const engine::Object& portal, const engine::ObjectRef& circle, float z);
// Where the active character stands; from now on there is none.
engine::Vec2 release_character();
// Activates the space (its hooks run now) and makes it the active space.
void enter(engine::Object& space);
void bring_in_character(engine::Object& space, engine::Vec2 at, bool up, bool right);

}  // namespace portal_steps
