/*
 * Plays an animation controller on one object, keeping its own parameter values, current state and
 * elapsed time. Callers set parameters or call play, and the animation system calls advance, which
 * picks a transition, moves time on, calls the clip's events and then applies its curves.
 * ensure_ready must come before any use of the resolved controller: it fetches it from the
 * animation library and starts over when the library's generation has changed. A counter of state
 * entries lets advance notice that an event has moved the animator elsewhere.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/animation/animation_library.h"
#include "engine/animation/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

namespace {

const char* type_word(ParameterType t) {
    switch (t) {
        case ParameterType::boolean:
            return "bool";
        case ParameterType::integer:
            return "int";
        case ParameterType::number:
            return "float";
        case ParameterType::trigger:
            return "trigger";
    }
    return "?";
}

}  // namespace

// Copies the settings only. A copied system_slot_ would make the copy look registered, and
// destroying it would take the original out of the animation system's list.
Animator::Animator(const Animator& other)
    : Behaviour(other), controller(other.controller), unscaled_time(other.unscaled_time) {}

Animator::~Animator() {
    animation_system().remove(this);
}

void Animator::describe(ClassBuilder<Animator>& c) {
    c.field("controller", &Animator::controller);
    c.field("unscaled_time", &Animator::unscaled_time);
}

void Animator::warn(const std::string& text) const {
    log::warning("Animator on " + object().path() + ": " + text);
}

// Getters call this too, so it is const and changes mutable fields. A failed lookup is remembered
// as well: the name is not searched again until the generation changes or ready_ is cleared.
bool Animator::ensure_ready() const {
    std::uint64_t generation = animation_library().generation();
    if (ready_ && library_generation_ == generation) return resolved_ != nullptr;
    ready_ = true;
    library_generation_ = generation;
    resolved_ = animation_library().controller(controller);
    if (!resolved_) {
        if (!missing_warned_) warn("no animation controller \"" + controller + "\"");
        missing_warned_ = true;
        values_.clear();
        state_ = -1;
        return false;
    }
    restart();
    return true;
}

// The values are a copy, so animators sharing a controller do not affect each other. State -1
// leaves it to the next advance to enter the default state.
void Animator::restart() const {
    values_ = resolved_->parameters;
    state_ = -1;
    elapsed_ = 0;
    fresh_ = true;
    ++entry_;
}

void Animator::enter(int state) const {
    state_ = state;
    elapsed_ = 0;
    fresh_ = true;
    ++entry_;
}

// Returns null after a warning, so setters do nothing and getters give false or 0. The pointer
// leads into values_, so use it at once: a restart replaces the contents.
AnimationParameter* Animator::parameter(std::string_view name, ParameterType type, const char* what) const {
    if (!ensure_ready()) {
        warn(std::string("cannot ") + what + " parameter \"" + std::string(name) + "\" without a controller");
        return nullptr;
    }
    int index = resolved_->find_parameter(name);
    if (index < 0) {
        warn("unknown parameter \"" + std::string(name) + "\"");
        return nullptr;
    }
    AnimationParameter& p = values_[static_cast<std::size_t>(index)];
    if (p.type != type) {
        warn(std::string("parameter \"") + std::string(name) + "\" is a " + type_word(p.type) + ", not a " +
             type_word(type));
        return nullptr;
    }
    return &p;
}

void Animator::set_bool(std::string_view name, bool value) {
    if (auto* p = parameter(name, ParameterType::boolean, "set")) p->b = value;
}

void Animator::set_integer(std::string_view name, int value) {
    if (auto* p = parameter(name, ParameterType::integer, "set")) p->i = value;
}

void Animator::set_float(std::string_view name, float value) {
    if (auto* p = parameter(name, ParameterType::number, "set")) p->f = value;
}

void Animator::set_trigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterType::trigger, "set")) p->b = true;
}

void Animator::reset_trigger(std::string_view name) {
    if (auto* p = parameter(name, ParameterType::trigger, "reset")) p->b = false;
}

// Does the same lookup as parameter but without its warnings and type check, and returns a copy.
std::optional<AnimationParameter> Animator::find_parameter(std::string_view name) const {
    if (!ensure_ready()) return std::nullopt;
    const int index = resolved_->find_parameter(name);
    if (index < 0) return std::nullopt;
    return values_[static_cast<std::size_t>(index)];
}

bool Animator::get_bool(std::string_view name) const {
    auto* p = parameter(name, ParameterType::boolean, "read");
    return p && p->b;
}

int Animator::get_integer(std::string_view name) const {
    auto* p = parameter(name, ParameterType::integer, "read");
    return p ? p->i : 0;
}

float Animator::get_float(std::string_view name) const {
    auto* p = parameter(name, ParameterType::number, "read");
    return p ? p->f : 0.0f;
}

// Also empty before the first advance, which is what enters the default state.
std::string Animator::current_state() const {
    if (!ensure_ready() || state_ < 0) return "";
    return resolved_->states[static_cast<std::size_t>(state_)].name;
}

// Jumps without looking at transitions. Playing the current state again restarts it. Called from
// an event, it ends the running advance through entry_.
void Animator::play(std::string_view state_name) {
    if (!ensure_ready()) {
        warn("cannot play \"" + std::string(state_name) + "\" without a controller");
        return;
    }
    int index = resolved_->find_state(state_name);
    if (index < 0) {
        warn("unknown state \"" + std::string(state_name) + "\"");
        return;
    }
    enter(index);
}

void Animator::on_enabled() {
    animation_system().add(this);
}

void Animator::on_disabled() {
    animation_system().remove(this);
    // Still enabled: the object went inactive (or away). Shown again, it starts over from the default
    // state, as panels that replay their opening clip expect; a disabled component only freezes.
    if (enabled()) ready_ = false;
}

void Animator::on_destroyed() {
    animation_system().remove(this);
}

bool Animator::running() const {
    return system_slot_ >= 0 && !destroyed() && active_and_enabled();
}

void Animator::advance(float seconds) {
    if (!ensure_ready() || resolved_->states.empty()) return;
    if (state_ < 0) enter(resolved_->default_state);

    const auto& states = resolved_->states;
    {
        const AnimationClip* clip = states[static_cast<std::size_t>(state_)].clip;
        // A missing or zero-length clip counts as finished, at 1. Loops go beyond 1: 0.75 s into a
        // 0.5 s clip gives 1.5.
        float normalised = 1;
        if (clip && clip->length > 0) normalised = static_cast<float>(elapsed_ / clip->length);
        if (const AnimationTransition* t = resolved_->choose_transition(state_, normalised, values_))
            enter(t->to);
    }

    const AnimationState& state = states[static_cast<std::size_t>(state_)];
    const AnimationClip* clip = state.clip;
    double from = elapsed_;
    elapsed_ += static_cast<double>(seconds) * std::max(0.0f, state.speed);
    if (clip && clip->wrap == WrapMode::once) elapsed_ = std::min<double>(elapsed_, clip->length);
    // True only on the first advance after entering a state, so that an event at exactly 0 is
    // included once.
    bool include_start = fresh_;
    fresh_ = false;
    if (!clip) return;

    const std::uint64_t entry = entry_;
    // An event may call play, or disable or destroy this animator. Comparing entry_ also catches a
    // fresh entry into the same state, which comparing state_ would miss.
    auto still_here = [this, entry] { return running() && entry_ == entry; };
    Object& self = object();
    clip->for_each_event(from, elapsed_, include_start, [&](const ClipEvent& e) {
        EventArg arg = e.value;
        if (e.arg == EventArgType::object)
            arg.o = e.object_path.empty() ? self.ref() : ObjectRef(self.find_child(e.object_path));
        // Events add and remove components: call the ones that were there when the event came up.
        std::vector<Behaviour*> targets;
        for (const auto& c : self.components()) {
            if (!c->destroyed() && c->class_info().find_event(e.name)) targets.push_back(c.get());
        }
        if (targets.empty()) warn("no behaviour declares the event \"" + e.name + "\"");
        for (Behaviour* b : targets) {
            // An earlier target may have destroyed this one after the list was made.
            if (b->destroyed()) continue;
            const EventInfo* info = b->class_info().find_event(e.name);
            if (info->arg != e.arg) continue;  // refused when content loads
            info->call(b, arg);
            if (!still_here()) return false;
        }
        return true;
    });
    if (!still_here()) return;
    // Curves can switch objects and components off, including this animator, so apply receives the
    // same test.
    clip->apply(self, clip->clip_time(elapsed_), still_here);
}

}  // namespace engine
