#include "app/game_classes.h"

#include "engine/engine_classes.h"
#include "world/world_classes.h"

namespace mindrooms {

void register_game_classes() {
    engine::register_engine_classes();
    register_world_classes();
}

}  // namespace mindrooms
