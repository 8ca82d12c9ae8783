/*
 * Stores the layer names and their sort axes as two parallel vectors, where a layer's index is its
 * position in both. Setting the list replaces both and raises a version number, by which holders
 * of an index notice that it may be out of date.
 */
#include "engine/draw/sorting_layers.h"

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr Vec3 plain_z{0, 0, 1};
struct Layers {
    std::vector<std::string> names{"Default"};
    std::vector<Vec3> axes{plain_z};
    // Starts at 1, so a cache whose seen version is 0 misses on its first lookup.
    std::uint64_t version = 1;
};
Layers& layers_storage() {
    static Layers layers;
    return layers;
}
}  // namespace

const std::vector<std::string>& sorting_layers() {
    return layers_storage().names;
}

void set_sorting_layers(std::vector<std::string> layers, const std::map<std::string, Vec3>& sort_axes) {
    if (layers.empty()) {
        log::warning("sorting layers: an empty list was refused; keeping the previous one");
        return;
    }
    Layers& stored = layers_storage();
    stored.axes.clear();
    // The axes are built while `layers` still holds the names; it is moved from just below.
    for (const std::string& name : layers) {
        const auto axis = sort_axes.find(name);
        stored.axes.push_back(axis == sort_axes.end() ? plain_z : axis->second);
    }
    stored.names = std::move(layers);
    ++stored.version;
}

std::uint64_t sorting_layers_version() {
    return layers_storage().version;
}

int sorting_layer_index(std::string_view layer) {
    const auto& names = layers_storage().names;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == layer) return static_cast<int>(i);
    }
    return 0;
}

Vec3 sort_axis(int layer_index) {
    const auto& axes = layers_storage().axes;
    if (layer_index < 0 || std::size_t(layer_index) >= axes.size()) return plain_z;
    return axes[std::size_t(layer_index)];
}

}  // namespace engine
