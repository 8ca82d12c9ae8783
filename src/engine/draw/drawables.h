#pragma once
// The components that draw, by kind: each joins its list while live, so collecting a frame walks
// three short lists instead of the whole scene. A list is kept in hierarchy order (the order the
// scene's walk used to give, which the draw order falls back on for equal keys) and put back in order
// only after the hierarchy or the list changed.
#include <cstdint>
#include <vector>

namespace engine {

class Behaviour;
class Scene;

// A component's place in its list. Copies of a component start outside any list.
struct DrawSlot {
    int index = -1;
    DrawSlot() = default;
    DrawSlot(const DrawSlot&) {}
    DrawSlot& operator=(const DrawSlot&) { return *this; }
};

class DrawableList {
public:
    void add(Behaviour* item, DrawSlot& slot);
    void remove(DrawSlot& slot);
    // The live members in hierarchy order, components of one object in their order.
    const std::vector<Behaviour*>& ordered(const Scene& scene);
    void clear();

private:
    struct Item {
        Behaviour* behaviour;
        DrawSlot* slot;
    };
    std::vector<Item> items_;
    std::vector<Behaviour*> ordered_;
    bool holes_ = false;
    bool unsorted_ = false;
    const Scene* sorted_for_ = nullptr;
    std::uint64_t sorted_version_ = 0;
};

struct Drawables {
    DrawableList sprites;
    DrawableList texts;
    DrawableList cameras;
};

Drawables& drawables();

}  // namespace engine
