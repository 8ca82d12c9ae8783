/*
 * Declares the one-shot worker that reads a content folder into a Content. Callers use the
 * constructor and run(); the private steps share templates_, building_ and roots_with_files_, and
 * depend on the order run() gives them. The devices are plain pointers that may be null, and the
 * scene is a reference that must outlive the loader.
 */
#pragma once
// The steps of Content::load, in the order that lets each step check against the ones before.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/object_builder.h"
#include "engine/content/room_files.h"
#include "engine/reflect/field_codec.h"

namespace engine {

class ContentLoader {
public:
    ContentLoader(const std::filesystem::path& dir, RenderDevice* render, AudioDevice* audio, Scene& scene);
    Content run();

private:
    // Moves one way only, from waiting through building to built. Meeting building during a
    // contained lookup means a cycle.
    enum class State { waiting, building, built };
    struct TemplateFile {
        std::filesystem::path path;
        std::string shown;
        Object* root = nullptr;
        State state = State::waiting;
        bool day = false;  // from days/: its rooms come from rooms/<name>/
    };

    std::string shown(const std::filesystem::path& relative) const;
    std::vector<std::filesystem::path> files_in(const std::string& folder) const;
    void load_sprites();
    void load_sounds();
    void load_animation();
    TemplateLookup template_lookup();
    void attach_maps(ObjectBuilder& builder);
    void load_templates();
    void add_template_files(const std::string& folder, bool days);
    void build_template(const std::string& name);
    Object* lookup_template(const std::string& name, bool contained, std::string& problem);
    void load_scene();
    std::map<const Object*, std::string> part_files() const;
    void check_animators();
    void check_sorting_layers();

    std::filesystem::path dir_;
    RenderDevice* render_;
    AudioDevice* audio_;
    Scene& scene_;
    Content content_;
    // Keyed by file stem. Sorted keys make the build order repeatable.
    std::map<std::string, TemplateFile> templates_;
    std::vector<std::string> building_;  // templates being built, outermost first
    // Filled as each tree is finished, so a contained template comes before the one that holds it.
    std::vector<std::pair<Object*, std::string>> roots_with_files_;
    RoomFiles room_files_;
};

}  // namespace engine
