#pragma once
// A digest of the whole scene state: every object's name, tag, activity and placement, every
// component's fields, and every class-level field. Two runs of the same script with the same seed
// must give the same digest.
#include <cstdint>
#include <string>

namespace engine {

class Scene;

// The state as text, one line per object or class (diffable when two runs disagree).
std::string describe_scene_state(const Scene& scene);
std::uint64_t hash_scene_state(const Scene& scene);

}  // namespace engine
