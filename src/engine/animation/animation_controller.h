#pragma once
// An animation state machine's shape: parameters with defaults, states playing clips, and the
// transitions between them. The running values live in each Animator.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;

enum class ParameterType { boolean, integer, number, trigger };

struct AnimationParameter {
    std::string name;
    ParameterType type = ParameterType::boolean;
    bool b = false;  // bool and trigger
    int i = 0;
    float f = 0;
};

enum class ConditionOp { is_true, is_false, equals, not_equals, greater, less, trigger_set };

struct TransitionCondition {
    int parameter = 0;  // index into the parameters
    ConditionOp op = ConditionOp::is_true;
    int i = 0;
    float f = 0;

    bool holds(const std::vector<AnimationParameter>& values) const;
};

struct AnimationTransition {
    static constexpr int any_state = -1;
    int from = any_state;
    int to = 0;
    std::vector<TransitionCondition> conditions;
    std::optional<float> exit_time;  // normalised: 1.0 = the clip's end
    bool can_transition_to_self = false;
};

struct AnimationState {
    std::string name;
    std::string clip_name;
    const AnimationClip* clip = nullptr;  // set when the library links
    float speed = 1;
};

class AnimationController {
public:
    std::string name;
    std::string file;
    std::vector<AnimationParameter> parameters;  // with their defaults
    std::vector<AnimationState> states;
    int default_state = 0;
    std::vector<AnimationTransition> transitions;  // any-state ones are checked first, then in file order

    int find_parameter(std::string_view name) const;
    int find_state(std::string_view name) const;
    // The transition to take now from `state` at `normalised` time, or nullptr. The triggers the chosen
    // transition tests are reset in `values`; unused triggers stay set until a transition uses them,
    // except a trigger whose every transition is an any-state one into `state` (that may not re-enter
    // it): the machine is already there, so it is used up.
    const AnimationTransition* choose_transition(int state, float normalised,
                                                 std::vector<AnimationParameter>& values) const;
    // Whether every transition testing the trigger is an any-state one into `state` without re-entry.
    bool only_leads_to(int trigger, int state) const;
};

}  // namespace engine
