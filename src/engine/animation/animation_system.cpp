#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"

namespace engine {

void AnimationSystem::add(Animator* animator) {
    if (animator->system_slot_ >= 0) return;
    animator->system_slot_ = static_cast<int>(live_.size());
    live_.push_back(animator);
}

void AnimationSystem::remove(Animator* animator) {
    if (animator->system_slot_ < 0) return;
    live_[static_cast<std::size_t>(animator->system_slot_)] = nullptr;
    animator->system_slot_ = -1;
    holes_ = true;
    if (!advancing_) compact();
}

std::size_t AnimationSystem::live_count() const {
    std::size_t n = 0;
    for (Animator* a : live_) n += a ? 1 : 0;
    return n;
}

void AnimationSystem::compact() {
    std::size_t out = 0;
    for (Animator* a : live_) {
        if (!a) continue;
        a->system_slot_ = static_cast<int>(out);
        live_[out++] = a;
    }
    live_.resize(out);
    holes_ = false;
}

void AnimationSystem::advance(float scaled_seconds, float unscaled_seconds) {
    // Events add and remove animators; index by position and leave ones added now for the next frame.
    advancing_ = true;
    std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* a = live_[i];
        // One destroyed earlier in this frame (a day that ended) plays no more events.
        if (!a || !a->running()) continue;
        a->advance(a->unscaled_time ? unscaled_seconds : scaled_seconds);
    }
    advancing_ = false;
    if (holes_) compact();
}

AnimationSystem& animation_system() {
    static AnimationSystem system;
    return system;
}

}  // namespace engine
