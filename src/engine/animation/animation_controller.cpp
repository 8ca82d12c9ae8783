/*
 * Decides which transition a state machine takes, working on the caller's running values.
 * choose_transition first uses up the triggers that only_leads_to reports for the current state,
 * then tries any-state transitions, then those leaving that state, and takes the first whose exit
 * time and conditions hold. The controller itself is not changed; the one side effect is clearing
 * triggers in values.
 */
#include "engine/animation/animation_controller.h"

namespace engine {

bool TransitionCondition::holds(const std::vector<AnimationParameter>& values) const {
    // The index is used unchecked, so values must have the same order as the controller's
    // parameters.
    const AnimationParameter& p = values[static_cast<std::size_t>(parameter)];
    switch (op) {
        case ConditionOp::is_true:
            return p.b;
        case ConditionOp::is_false:
            return !p.b;
        case ConditionOp::equals:
            return p.i == i;
        case ConditionOp::not_equals:
            return p.i != i;
        case ConditionOp::greater:
            return p.type == ParameterType::number ? p.f > f : p.i > i;
        case ConditionOp::less:
            return p.type == ParameterType::number ? p.f < f : p.i < i;
        case ConditionOp::trigger_set:
            return p.b;
    }
    return false;
}

int AnimationController::find_parameter(std::string_view parameter) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameter) return static_cast<int>(i);
    }
    return -1;
}

int AnimationController::find_state(std::string_view state) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == state) return static_cast<int>(i);
    }
    return -1;
}

bool AnimationController::only_leads_to(int trigger, int state) const {
    // Stays false for a trigger that no transition tests, so such a trigger is not used up.
    bool used = false;
    for (const AnimationTransition& t : transitions) {
        for (const TransitionCondition& c : t.conditions) {
            if (c.parameter != trigger || c.op != ConditionOp::trigger_set) continue;
            if (t.from != AnimationTransition::any_state || t.to != state || t.can_transition_to_self) return false;
            used = true;
        }
    }
    return used;
}

const AnimationTransition* AnimationController::choose_transition(
    int state, float normalised, std::vector<AnimationParameter>& values) const {
    // Already where it asks to go: kept set, it would replay that state the moment the machine left it.
    for (std::size_t p = 0; p < values.size(); ++p) {
        AnimationParameter& v = values[p];
        if (v.type == ParameterType::trigger && v.b && only_leads_to(static_cast<int>(p), state)) v.b = false;
    }
    auto ready = [&](const AnimationTransition& t) {
        // An exit time of 0.9 holds the transition back until normalised reaches 0.9; with neither
        // exit time nor conditions it is ready at once.
        if (t.exit_time && normalised < *t.exit_time) return false;
        for (const TransitionCondition& c : t.conditions) {
            if (!c.holds(values)) return false;
        }
        return true;
    };
    const AnimationTransition* chosen = nullptr;
    for (const AnimationTransition& t : transitions) {
        if (t.from != AnimationTransition::any_state) continue;
        if (t.to == state && !t.can_transition_to_self) continue;
        if (ready(t)) {
            chosen = &t;
            break;
        }
    }
    // An any-state match wins even if a transition from this state is listed earlier.
    if (!chosen) {
        for (const AnimationTransition& t : transitions) {
            if (t.from == state && ready(t)) {
                chosen = &t;
                break;
            }
        }
    }
    if (chosen) {
        // Triggers are cleared after the choice, so a transition that failed on another condition
        // has not used them up.
        for (const TransitionCondition& c : chosen->conditions) {
            if (c.op == ConditionOp::trigger_set) values[static_cast<std::size_t>(c.parameter)].b = false;
        }
    }
    return chosen;
}

}  // namespace engine
