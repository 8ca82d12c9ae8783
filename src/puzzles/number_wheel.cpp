/*
 * Advances a lock wheel by one digit and climbs a given number of parents for the locks.
 */
#include "puzzles/number_wheel.h"

#include "engine/core/scene.h"

namespace number_wheel {

void turn(int& ActiveIndexNum, const std::vector<const engine::Sprite*>& Nums, engine::ObjectRef ClickSound,
          engine::Ref<engine::SpriteRenderer>& rend) {
    if (ClickSound) engine::instantiate(ClickSound);
    // Goes from 8 to 9 and then to 0. The digit changes even if its picture or the renderer is
    // absent.
    ActiveIndexNum = ActiveIndexNum >= 9 ? 0 : ActiveIndexNum + 1;
    const auto i = static_cast<std::size_t>(ActiveIndexNum);
    if (rend && i < Nums.size()) rend->sprite = Nums[i];
}

engine::Object* ancestor(engine::Object& o, int levels) {
    engine::Object* a = &o;
    // Zero levels give the object itself.
    for (int i = 0; i < levels && a; ++i) a = a->parent();
    return a;
}

}  // namespace number_wheel
