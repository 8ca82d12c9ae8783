#pragma once
// What the wheels of both number locks share: a tap turns to the next digit and shows its picture,
// and a lock reads its wheels in order below its child 0's child 0.
#include <vector>

#include "engine/content/assets.h"
#include "engine/core/object_ref.h"
#include "engine/draw/sprite_renderer.h"

namespace engine {
class Object;
}

namespace number_wheel {

// The click sound, the next digit (0 after 9) and its picture.
void turn(int& ActiveIndexNum, const std::vector<const engine::Sprite*>& Nums, engine::ObjectRef ClickSound,
          engine::Ref<engine::SpriteRenderer>& rend);

// The digit each wheel shows, in the wheels' order; a child without a wheel reads as -1.
template <class Wheel>
std::vector<int> digits(engine::Object& lock);

// The object `levels` parents above, or none.
engine::Object* ancestor(engine::Object& o, int levels);

}  // namespace number_wheel

#include "engine/core/object.h"

template <class Wheel>
std::vector<int> number_wheel::digits(engine::Object& lock) {
    std::vector<int> out;
    engine::Object* first = lock.child(0);
    engine::Object* wheels = first ? first->child(0) : nullptr;
    if (!wheels) return out;
    for (engine::Object* w : wheels->children()) {
        Wheel* wheel = w->get_component<Wheel>();
        out.push_back(wheel ? wheel->ActiveIndexNum : -1);
    }
    return out;
}
