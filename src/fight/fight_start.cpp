#include "fight/fight_start.h"

#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace fight {

engine::Object* create_fight(const engine::Object& fightTemplate) {
    return engine::instantiate(&fightTemplate, fightTemplate.local_position(), fightTemplate.local_rotation());
}

}  // namespace fight
