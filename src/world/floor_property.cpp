/*
 * Registers a tile shorthand that expands one footstep kind into a Platform with four step fields:
 * "wood" sets Step_1 to step_wood_1 and so on up to Step_4.
 */
#include "world/floor_property.h"

#include <string>

#include "engine/content/tiled/tile_shorthands.h"

void add_floor_property() {
    engine::add_tile_shorthand("floor", [](const engine::Json& value) {
        // An empty kind would build names like step__1.
        if (!value.is_string() || value.get<std::string>().empty())
            throw std::invalid_argument("expected a footstep kind such as \"wood\" or \"carpet\"");
        std::string kind = value.get<std::string>();
        engine::Json steps = engine::Json::object();
        for (int i = 1; i <= 4; ++i)
            steps["Step_" + std::to_string(i)] = "step_" + kind + "_" + std::to_string(i);
        return engine::Json{{"Platform", steps}};
    });
}
