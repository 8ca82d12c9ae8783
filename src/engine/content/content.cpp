#include "engine/content/content.h"

#include <cassert>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_loader.h"
#include "engine/content/object_builder.h"
#include "engine/core/scene.h"

namespace engine {

Content Content::load(const std::filesystem::path& dir, RenderDevice* render, AudioDevice* audio,
                      Scene* scene) {
    // Whatever a library throws on strange content is a content error too, never a crash.
    try {
        return ContentLoader(dir, render, audio, scene ? *scene : engine::scene()).run();
    } catch (const ContentError&) {
        throw;
    } catch (const std::filesystem::filesystem_error& e) {
        throw ContentError(e.path1().generic_string() + ": " + e.code().message());
    } catch (const nlohmann::json::exception& e) {
        throw ContentError(dir.generic_string() + ": " + e.what());
    } catch (const std::length_error& e) {
        throw ContentError(dir.generic_string() + ": content too large (" + e.what() + ")");
    }
}

void Content::build_scene(Scene& scene) const {
    // The templates live in the scene they were loaded into; copies can't point across scenes.
    assert(&scene == scene_);
    scene.instantiate_together(scene_roots_);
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
