/*
 * Keeps the live drawing components in lists that are repaired lazily. Adding and removing only
 * touch the end of a list or one entry and set a flag; ordered() then closes the gaps and sorts
 * again if needed. Each item points back at its component's DrawSlot, whose index must follow
 * every move of the item, because remove() finds the entry by that index alone.
 */
#include "engine/draw/drawables.h"

#include <algorithm>
#include <tuple>

#include "engine/core/scene.h"

namespace engine {

void DrawableList::add(Behaviour* item, DrawSlot& slot) {
    if (slot.index >= 0) return;
    slot.index = static_cast<int>(items_.size());
    items_.push_back({item, &slot});
    unsorted_ = true;
}

void DrawableList::remove(DrawSlot& slot) {
    if (slot.index < 0) return;
    // Blanked rather than erased, so the indices held by the other slots stay right until
    // ordered() closes the gap.
    items_[static_cast<std::size_t>(slot.index)] = {nullptr, nullptr};
    slot.index = -1;
    holes_ = true;
}

const std::vector<Behaviour*>& DrawableList::ordered(const Scene& scene) {
    // Must come before the sort, which dereferences every item's behaviour and would meet the null
    // entries.
    if (holes_) {
        // Leaving keeps the others in order.
        std::erase_if(items_, [](const Item& i) { return i.behaviour == nullptr; });
        ordered_.clear();
        for (std::size_t k = 0; k < items_.size(); ++k) {
            items_[k].slot->index = static_cast<int>(k);
            ordered_.push_back(items_[k].behaviour);
        }
        holes_ = false;
    }
    // Besides a new member, another scene or a changed hierarchy version makes the kept order
    // stale; otherwise the earlier result is returned as it is.
    if (unsorted_ || sorted_for_ != &scene || sorted_version_ != scene.hierarchy_version()) {
        scene.number_hierarchy();
        auto place = [](const Behaviour* b) {
            const Object& o = b->object();
            const auto& list = o.components();
            const auto at = std::find_if(list.begin(), list.end(), [b](const auto& c) { return c.get() == b; });
            return std::pair(o.hierarchy_index(), at - list.begin());
        };
        std::vector<std::tuple<std::uint32_t, long, Item>> keyed;
        keyed.reserve(items_.size());
        for (const Item& i : items_) {
            auto [index, component] = place(i.behaviour);
            keyed.emplace_back(index, component, i);
        }
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
            return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
        });
        ordered_.clear();
        for (std::size_t k = 0; k < keyed.size(); ++k) {
            items_[k] = std::get<2>(keyed[k]);
            items_[k].slot->index = static_cast<int>(k);
            ordered_.push_back(items_[k].behaviour);
        }
        unsorted_ = false;
        sorted_for_ = &scene;
        sorted_version_ = scene.hierarchy_version();
    }
    return ordered_;
}

void DrawableList::clear() {
    for (const Item& i : items_) {
        if (i.slot) i.slot->index = -1;
    }
    items_.clear();
    ordered_.clear();
    holes_ = false;
    unsorted_ = false;
    sorted_for_ = nullptr;
}

Drawables& drawables() {
    // Never torn down: components freed during static teardown still leave safely.
    static Drawables* lists = new Drawables();
    return *lists;
}

}  // namespace engine
