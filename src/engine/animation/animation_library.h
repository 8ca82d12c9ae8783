#pragma once
// Animation clips and controllers loaded from content, by name. The content loader hands each file's
// JSON here, then links them once everything is loaded.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animation_controller.h"
#include "engine/reflect/field_codec.h"

namespace engine {

class Object;

class AnimationLibrary {
public:
    // `name` is the file name without its ".clip.json" / ".controller.json" ending; `file` is used in errors.
    // Both throw ContentError naming the file and the place in it.
    void add_clip(const std::string& name, const Json& json, const std::string& file);
    void add_controller(const std::string& name, const Json& json, const std::string& file);
    // Resolves clip names in controllers and sprite names in clips; throws ContentError.
    void link();
    // An error message when an Animator on `object` names an unknown controller, or one of its clips
    // has an event that no behaviour on the object declares (or declares with another argument type).
    std::optional<std::string> check_animator(const Object& object) const;
    void clear();

    const AnimationClip* clip(const std::string& name) const;
    const AnimationController* controller(const std::string& name) const;
    // Changes whenever clips or controllers are added or cleared; animators look their controller up again.
    std::uint64_t generation() const { return generation_; }

private:
    std::map<std::string, std::unique_ptr<AnimationClip>> clips_;
    std::map<std::string, std::unique_ptr<AnimationController>> controllers_;
    std::uint64_t generation_ = 1;
};

AnimationLibrary& animation_library();

}  // namespace engine
