#include "engine/content.h"

#include <cassert>

#include "engine/content_loader.h"
#include "engine/object_builder.h"
#include "engine/scene.h"

namespace engine {

Content Content::load(const std::filesystem::path& dir, RenderDevice* render, AudioDevice* audio,
                      Scene* scene) {
    return ContentLoader(dir, render, audio, scene ? *scene : engine::scene()).run();
}

void Content::build_scene(Scene& scene) const {
    // The templates live in the scene they were loaded into; copies can't point across scenes.
    assert(&scene == scene_);
    // One copy map for all roots, so references from one root into another reach the new objects.
    RefMap map;
    std::vector<std::pair<Object*, bool>> activation;
    std::vector<Object*> copies;
    for (const Object* root : scene_roots_) {
        copies.push_back(ObjectBuilder::copy_tree(scene, root, nullptr, map, false, &activation));
    }
    for (Object* copy : copies) ObjectBuilder::remap_tree(copy, map);
    // Inner flags first while every root is still off; then the roots, whose hooks run in order.
    for (auto& [object, active] : activation) {
        if (object->parent()) object->set_active(active);
    }
    for (auto& [object, active] : activation) {
        if (!object->parent()) object->set_active(active);
    }
}

Object* Content::template_root(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : it->second;
}

const std::vector<std::string>* Content::frame_tag(const std::string& name) const {
    auto it = frame_tags_.find(name);
    return it == frame_tags_.end() ? nullptr : &it->second;
}

}  // namespace engine
