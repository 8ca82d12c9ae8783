#pragma once
// Behaviour classes the content tests load fields into.
#include <string>
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/math.h"
#include "engine/core/object_ref.h"
#include "engine/reflect/registry.h"

namespace engine::content_test {

// Every field type content can hold.
class Holder : public Behaviour {
public:
    int count = 0;
    float speed = 0;
    std::string label;
    char16_t letter = u'-';
    Vec2 offset;
    Vec3 spot;
    Color tint;
    ObjectRef target;
    ObjectRef prefab;
    const Sprite* picture = nullptr;
    const SoundClip* clip = nullptr;
    std::vector<int> numbers;
    std::vector<ObjectRef> targets;
    bool СontiguousLocation = false;

    static void describe(ClassBuilder<Holder>& c);
};

// Writes its hooks into journal(), to show when content code starts running.
class Probe : public Behaviour {
public:
    std::string label;
    static void describe(ClassBuilder<Probe>& c);
    void on_created() override;
    void on_enabled() override;
    // Animation events, for the animator check.
    void a_Ping() {}
};

std::vector<std::string>& journal();
void register_test_classes();

}  // namespace engine::content_test
