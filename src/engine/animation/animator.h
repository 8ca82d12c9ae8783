#pragma once
// The animation state machine component: runs a controller from the animation library on its object.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_controller.h"
#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

namespace engine {

class AnimationClip;

class Animator : public Behaviour {
public:
    std::string controller;      // controller name in the animation library
    bool unscaled_time = false;  // advance on unscaled time (menus that animate while paused)

    Animator() = default;
    // Copies content only: a copy starts from the default state.
    Animator(const Animator& other);
    ~Animator() override;

    static void describe(ClassBuilder<Animator>& c);

    // Parameters by name. An unknown name (or one of another type) logs a warning and does nothing.
    void set_bool(std::string_view name, bool value);
    void set_integer(std::string_view name, int value);
    void set_float(std::string_view name, float value);
    void set_trigger(std::string_view name);
    void reset_trigger(std::string_view name);
    bool get_bool(std::string_view name) const;
    int get_integer(std::string_view name) const;
    float get_float(std::string_view name) const;
    // The parameter with its type and value; none (and no warning) when the controller has no such one.
    std::optional<AnimationParameter> find_parameter(std::string_view name) const;

    // The current state's name ("" before the first advance, unless play() chose one).
    std::string current_state() const;
    // Jumps to the named state; its clip starts at time 0.
    void play(std::string_view state_name);
    // Clip seconds played in the current state (speed applied, loops not folded).
    double state_time() const { return elapsed_; }

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // One step of the machine: transitions, time, events, curves (called by the animation system).
    void advance(float seconds);
    bool running() const;

private:
    friend class AnimationSystem;
    bool ensure_ready() const;
    void restart() const;
    void enter(int state) const;
    AnimationParameter* parameter(std::string_view name, ParameterType type, const char* what) const;
    void warn(const std::string& text) const;

    // Running state: resolved lazily, so parameters may be set before the first frame.
    mutable const AnimationController* resolved_ = nullptr;
    mutable std::uint64_t library_generation_ = 0;
    mutable bool ready_ = false;
    mutable bool missing_warned_ = false;
    mutable std::vector<AnimationParameter> values_;
    mutable int state_ = -1;
    mutable double elapsed_ = 0;
    mutable bool fresh_ = true;        // the clip's time 0 has not been passed yet
    mutable std::uint64_t entry_ = 0;  // counts state entries, so events notice a jump
    int system_slot_ = -1;
};

}  // namespace engine
