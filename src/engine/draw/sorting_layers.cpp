#include "engine/draw/sorting_layers.h"

#include "engine/core/log.h"

namespace engine {

namespace {
std::vector<std::string>& layers_storage() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
}  // namespace

const std::vector<std::string>& sorting_layers() {
    return layers_storage();
}

void set_sorting_layers(std::vector<std::string> layers) {
    if (layers.empty()) {
        log::warning("sorting layers: an empty list was refused; keeping the previous one");
        return;
    }
    layers_storage() = std::move(layers);
}

int sorting_layer_index(std::string_view layer) {
    const auto& layers = layers_storage();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (layers[i] == layer) return static_cast<int>(i);
    }
    return 0;
}

}  // namespace engine
