#pragma once
// Advances every live animator.

namespace engine {

class AnimationSystem {
public:
    void advance(float scaled_seconds, float unscaled_seconds);
};

AnimationSystem& animation_system();

}  // namespace engine
