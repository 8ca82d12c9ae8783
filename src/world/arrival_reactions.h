#pragma once
// What the character does on arriving at the object it walked to, by that object's tag. The world
// knows none of the behaviours that react: each subsystem adds the reactions of its own behaviours
// where it declares them. For one tag the reactions are tried in the order they were added, and the
// first whose behaviour the object carries runs, alone.
#include <functional>
#include <string>
#include <typeindex>

#include "engine/core/object.h"

namespace arrival_reactions {

// Runs on the arrival object; false when the object lacks the behaviour, so the next one is tried.
using Reaction = std::function<bool(engine::Object&)>;

// Adding a reaction for a tag and behaviour class a second time replaces the first.
void add(const std::string& tag, std::type_index behaviour, Reaction reaction);

template <class B, class Act>
void add(const std::string& tag, Act act) {
    add(tag, typeid(B), [act](engine::Object& o) {
        B* b = o.get_component<B>();
        if (!b) return false;
        std::invoke(act, *b);
        return true;
    });
}

// Runs the reaction for `tag` on `target`; false when none applies.
bool react(const std::string& tag, engine::Object& target);

}  // namespace arrival_reactions
