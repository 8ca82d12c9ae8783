/*
 * Finds a behaviour on an object by its class name and runs one of its integer events, so the
 * caller needs no header of that behaviour.
 */
#include "puzzles/staging_calls.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/reflect/registry.h"

namespace staging_calls {

bool call(engine::Object& object, std::string_view behaviour, std::string_view operation, int index) {
    for (const auto& component : object.components()) {
        // A destroyed component is passed over, so it cannot hide a live one of the same class
        // behind it.
        if (component->destroyed() || component->class_info().name != behaviour) continue;
        const engine::EventInfo* event = component->class_info().find_event(operation);
        // The first live match decides: if it lacks a fitting event, the search stops and the
        // warning follows.
        if (!event || event->arg != engine::EventArgType::integer) break;
        engine::EventArg arg;
        arg.i = index;
        event->call(component.get(), arg);
        return true;
    }
    engine::log::warning("\"" + object.path() + "\" has no " + std::string(behaviour) + " with " +
                         std::string(operation) + "(" + std::to_string(index) + ")");
    return false;
}

}  // namespace staging_calls
