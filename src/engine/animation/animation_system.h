#pragma once
// Advances every live animator.
#include <cstddef>
#include <vector>

namespace engine {

class Animator;

class AnimationSystem {
public:
    // Each live animator in the order it became live: transitions, time, events, curves.
    void advance(float scaled_seconds, float unscaled_seconds);
    void add(Animator* animator);
    void remove(Animator* animator);
    std::size_t live_count() const;

private:
    std::vector<Animator*> live_;  // removed ones are nulled while advancing, compacted after
    bool advancing_ = false;
    bool holes_ = false;
    void compact();
};

AnimationSystem& animation_system();

}  // namespace engine
