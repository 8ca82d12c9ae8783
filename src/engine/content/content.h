#pragma once
// A content folder loaded and checked as a whole: settings, sprite sheets, sounds, animation clips and
// controllers, templates and the scene description. Nothing runs until build_scene places the scene's
// objects, so a content fault stops the game before any hook.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content_settings.h"

namespace engine {

class AudioDevice;
class Object;
class RenderDevice;
class Scene;

class Content {
public:
    // Loads everything in `dir` into `scene` (the current scene when null) as template objects, plus the
    // global assets and animation library, which it clears first. Either device may be null: sprites and
    // sounds then keep their data without a device id, and sound durations come from file headers.
    // Throws ContentError on the first fault, naming the file, the object path and the field.
    static Content load(const std::filesystem::path& dir, RenderDevice* render, AudioDevice* audio,
                        Scene* scene = nullptr);

    // Places fresh copies of the scene's root objects into `scene` (the one loaded into); their hooks
    // run once all of them exist. Use again inside Scene::request_load for a scene load.
    void build_scene(Scene& scene) const;

    // The root of a template by its file name, or null.
    Object* template_root(const std::string& name) const;
    const ContentSettings& settings() const { return settings_; }
    const std::filesystem::path& folder() const { return folder_; }
    // The sprite names of a frame tag "<sheet>:<tag>", or null.
    const std::vector<std::string>* frame_tag(const std::string& name) const;
    // The scene description: template objects that build_scene copies.
    const std::vector<Object*>& scene_roots() const { return scene_roots_; }
    // Every tree loaded, template or scene root, with the file it came from (as errors show it).
    struct Tree {
        Object* root = nullptr;
        std::string file;
    };
    const std::vector<Tree>& trees() const { return trees_; }
    // Subtrees of those trees that come from files of their own (a day's rooms), with their file.
    const std::vector<Tree>& parts() const { return parts_; }

private:
    friend class ContentLoader;
    std::filesystem::path folder_;
    ContentSettings settings_;
    Scene* scene_ = nullptr;
    std::map<std::string, Object*> templates_;
    std::vector<Object*> scene_roots_;
    std::vector<Tree> trees_;
    std::vector<Tree> parts_;
    std::map<std::string, std::vector<std::string>> frame_tags_;
};

}  // namespace engine
