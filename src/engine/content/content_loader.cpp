/*
 * Turns a content folder into a Content value: it reads settings, sprites, sounds, animation,
 * templates and the scene in that order, then checks the finished trees. Sprites, sounds and
 * animation go into the shared assets() and animation_library(), which are emptied first and which
 * later steps look names up in. Templates are created as empty roots, then built on demand, so one
 * being built can pull in another through lookup_template. Errors leave as ContentError with the
 * file name as shown() gives it. The list of roots with their files feeds both the final checks
 * and the trees handed to the caller.
 */
#include "engine/content/content_loader.h"

#include <algorithm>

#include "engine/animation/animation_library.h"
#include "engine/content/assets.h"
#include "engine/audio/audio_device.h"
#include "engine/draw/canvas.h"
#include "engine/content/content_error.h"
#include "engine/content/content_file.h"
#include "engine/content/content_json.h"
#include "engine/content/content_sound_info.h"
#include "engine/content/object_builder.h"
#include "engine/draw/render_device.h"
#include "engine/core/scene.h"
#include "engine/draw/sorting_layers.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/content/sprite_sheet.h"
#include "engine/content/tiled/tiled_objects.h"
#include "engine/services/device.h"
#include "engine/services/streaming_assets.h"

namespace engine {

namespace {

// Counts templates under construction at the same time, not objects: lookup_template lets 64 be
// open and refuses to start the 65th.
constexpr std::size_t kMaxTemplateChain = 64;

// The strict size test rejects a file called exactly ".clip.json", so cutting the ending off
// leaves a name of at least one character.
bool ends_with(const std::string& s, const std::string& end) {
    return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// Visits a tree with the file each object comes from: a part of it may live in a file of its own (a
// day's room, a Tiled map's cell).
void visit_in_files(Object* o, const std::string& file, const std::map<const Object*, std::string>& parts,
                    const std::function<void(Object&, const std::string&)>& visit) {
    // The file found here is handed down to the children, so an object deep inside a room reports
    // the room's file until a nested part switches it again. Objects that are not the root of a
    // part inherit their parent's file.
    auto part = parts.find(o);
    const std::string& here = part == parts.end() ? file : part->second;
    visit(*o, here);
    for (Object* c : o->children()) visit_in_files(c, here, parts, visit);
}

}  // namespace

// Either device may be null. Loading then still runs the content checks that need no device:
// sprites get texture -1 and sound durations come from the file headers.
ContentLoader::ContentLoader(const std::filesystem::path& dir, RenderDevice* render, AudioDevice* audio,
                             Scene& scene)
    : dir_(dir), render_(render), audio_(audio), scene_(scene), room_files_(dir) {}

std::string ContentLoader::shown(const std::filesystem::path& relative) const {
    return (dir_ / relative).generic_string();
}

// Lists one folder without descending into subfolders. A missing folder gives an empty list, which
// makes each kind of content optional, while a folder that exists but cannot be read is an error.
std::vector<std::filesystem::path> ContentLoader::files_in(const std::string& folder) const {
    std::vector<std::filesystem::path> out;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir_ / folder, ec)) return out;
    std::filesystem::directory_iterator it(dir_ / folder, ec), end;
    if (ec) throw ContentError(shown(folder) + ": cannot be listed (" + ec.message() + ")");
    for (; it != end; it.increment(ec)) {
        if (ec) throw ContentError(shown(folder) + ": cannot be listed (" + ec.message() + ")");
        const std::filesystem::path& path = it->path();
        std::error_code kind_ec;
        if (std::filesystem::is_directory(path, kind_ec)) continue;
        // A FIFO or device would block the load, a link loop or a dangling link reads nothing.
        if (std::string fault = regular_file_fault(path); !fault.empty())
            throw ContentError(shown(std::filesystem::path(folder) / path.filename()) + ": " + fault);
        out.push_back(path);
    }
    // A failed increment turns the iterator into the end iterator and so leaves the loop; without
    // this test a listing that broke off would pass for a complete one.
    if (ec) throw ContentError(shown(folder) + ": cannot be listed (" + ec.message() + ")");
    // Directory order is the file system's; content must load the same everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

// Call it once per loader, since it moves content_ out at the end. The order carries the
// dependencies: object fields look up sprites and sounds by name, the scene copies templates, and
// the checks at the end need the whole set of trees. The first ContentError ends the load.
Content ContentLoader::run() {
    if (!std::filesystem::is_directory(dir_))
        throw ContentError(dir_.generic_string() + ": no such content folder");
    assets().clear();
    animation_library().clear();
    content_.folder_ = dir_;
    content_.scene_ = &scene_;
    content_.settings_ = ContentSettings::read(dir_ / "settings.json", shown("settings.json"));
    // Tested before the renderer opens the path, so the error names the settings key. Without a
    // render device the font is not looked at and font_id keeps its default.
    if (render_ && !content_.settings_.font.empty()) {
        if (std::string fault = regular_file_fault(content_.settings_.font); !fault.empty())
            throw ContentError(shown("settings.json") + ": key \"font\": " + content_.settings_.font + " " +
                               fault);
    }
    if (render_ && !content_.settings_.font.empty()) {
        LoadResult font = render_->load_font(content_.settings_.font);
        if (!font.ok()) throw ContentError(shown("settings.json") + ": key \"font\": " + font.error);
        content_.settings_.font_id = font.id;
    }
    load_sprites();
    load_sounds();
    load_animation();
    load_templates();
    load_scene();
    // Waits for the templates and the scene, because their builders keep reporting the files they
    // read to room_files_ until then.
    room_files_.check_all_named();
    check_animators();
    check_sorting_layers();
    // The process-wide settings from here on change only after the checks above have passed, so
    // content rejected by them does not replace the layers or folders in use.
    set_sorting_layers(content_.settings_.sorting_layers, content_.settings_.sort_axes);
    StreamingAssets::set_root(dir_ / "StreamingAssets");
    Device::set_page_folder(dir_);
    for (const auto& [root, file] : roots_with_files_) content_.trees_.push_back({root, file});
    return std::move(content_);
}

// Reads each sheet description, loads its image once and gives all its frames the same texture id.
void ContentLoader::load_sprites() {
    for (const auto& file : files_in("sprites")) {
        if (file.extension() != ".json") continue;
        std::string name = shown(std::filesystem::path("sprites") / file.filename());
        SpriteSheet sheet = SpriteSheet::read(file, name, dir_);
        TextureId texture = -1;
        if (render_) {
            LoadResult r = render_->load_texture(sheet.image.string());
            if (!r.ok()) throw ContentError(name + ": image: " + r.error);
            texture = r.id;
            // Frames outside their image would draw whatever memory lies next to it.
            const PixelSize size = render_->texture_size(texture);
            sheet.check_frames_inside(size.width, size.height, name);
        }
        for (Sprite& s : sheet.frames) {
            s.texture = texture;
            // Frame names share one space across all sheets, so a name used in two different
            // sheets is caught here as well as one repeated within a sheet. The test has to come
            // before add_sprite, which takes the sprite by move.
            if (assets().sprite(s.name))
                throw ContentError(name + ": frame \"" + s.name + "\" is listed twice");
            assets().add_sprite(std::move(s));
        }
        // Tags are treated differently from frames: when two sheets define the same tag, the one
        // later in sorted file order replaces the earlier.
        for (auto& [tag, frames] : sheet.tags) content_.frame_tags_[tag] = std::move(frames);
    }
}

void ContentLoader::load_sounds() {
    for (const auto& file : files_in("sounds")) {
        std::string ext = file.extension().string();
        // Lower-casing lets "Hit.WAV" load like "hit.wav". Files with other extensions are skipped
        // without an error.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        if (ext != ".wav" && ext != ".ogg" && ext != ".flac") continue;
        std::string name = shown(std::filesystem::path("sounds") / file.filename());
        SoundClip clip;
        // The name drops the extension, so hit.wav and hit.ogg both claim "hit" and the second one
        // in sorted order is refused below.
        clip.name = file.stem().string();
        clip.path = file.string();
        if (assets().sound(clip.name))
            throw ContentError(name + ": another file already gives the sound \"" + clip.name + "\"");
        if (audio_) {
            ClipResult r = audio_->load_clip(clip.path);
            if (!r.ok()) throw ContentError(name + ": " + r.error);
            clip.device_clip = static_cast<int>(r.clip.value);
            clip.duration = audio_->clip_duration(r.clip);
        } else {
            clip.duration = sound_file_duration(file);
        }
        assets().add_sound(std::move(clip));
    }
}

// The double ending tells clips from controllers and is cut off for the name: "walk.clip.json"
// becomes "walk", where stem() would leave "walk.clip". Other files are ignored.
void ContentLoader::load_animation() {
    const std::string clip_end = ".clip.json", controller_end = ".controller.json";
    bool any = false;
    for (const auto& file : files_in("animation")) {
        std::string filename = file.filename().string();
        std::string name = shown(std::filesystem::path("animation") / filename);
        if (ends_with(filename, clip_end)) {
            animation_library().add_clip(filename.substr(0, filename.size() - clip_end.size()),
                                         read_content_json(file, name), name);
            any = true;
        } else if (ends_with(filename, controller_end)) {
            animation_library().add_controller(filename.substr(0, filename.size() - controller_end.size()),
                                               read_content_json(file, name), name);
            any = true;
        }
    }
    // Linking waits until the last file is in, because the sorted order can put a controller ahead
    // of a clip: "a.controller.json" comes before "b.clip.json".
    if (any) animation_library().link();
}

// Finds a template for a builder. With contained set the caller wants to copy the tree, so a
// waiting template is built first, which can recurse through build_template. On failure it returns
// null and fills problem, leaving the caller to add where in the file the name stood.
Object* ContentLoader::lookup_template(const std::string& name, bool contained, std::string& problem) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        problem = "no template \"" + name + "\"";
        return nullptr;
    }
    // A reference needs only the root, which exists from the start.
    if (!contained) return it->second.root;
    if (it->second.state == State::building) {
        // Starts the report at the first visit of the repeated name and leaves out what led to it.
        // With x, a and b being built and b containing a, the text is "a -> b -> a".
        auto first = std::find(building_.begin(), building_.end(), name);
        problem = "template cycle: ";
        for (auto at = first; at != building_.end(); ++at) problem += *at + " -> ";
        problem += name;
        return nullptr;
    }
    if (it->second.state == State::waiting) {
        // Each link of a chain of templates holding templates is a level of recursion here.
        if (building_.size() >= kMaxTemplateChain) {
            problem = "templates hold templates more than " + std::to_string(kMaxTemplateChain) + " deep: " +
                      building_.front() + " -> ... -> " + name;
            return nullptr;
        }
        build_template(name);
    }
    return it->second.root;
}

TemplateLookup ContentLoader::template_lookup() {
    return [this](const std::string& n, bool contained, std::string& problem) {
        return lookup_template(n, contained, problem);
    };
}

// Has to run before builder.build, as does room_files_.attach: the node keys a builder accepts
// include those with a registered handler.
void ContentLoader::attach_maps(ObjectBuilder& builder) {
    attach_tiled_maps(builder, dir_, template_lookup(),
                      [this](const std::filesystem::path& file) { room_files_.note_read(file); });
}

// Only creates a named, empty root for each file and leaves the JSON unread. With all roots
// present before the first build, templates can refer to each other in either direction.
void ContentLoader::add_template_files(const std::string& folder, bool days) {
    for (const auto& file : files_in(folder)) {
        if (file.extension() != ".json") continue;
        std::string name = file.stem().string();
        TemplateFile t;
        t.path = file;
        t.shown = shown(std::filesystem::path(folder) / file.filename());
        t.day = days;
        // Both folders fill the same map, so a day and a template cannot share a name.
        if (auto it = templates_.find(name); it != templates_.end())
            throw ContentError(t.shown + ": another file already gives the template \"" + name +
                               "\": " + it->second.shown);
        t.root = scene_.create_template_object(name);
        templates_.emplace(name, std::move(t));
        // Reads the root back from the map because t was moved from on the line before.
        content_.templates_[name] = templates_[name].root;
    }
}

// Days are templates too: the game makes a day by copying its template.
void ContentLoader::load_templates() {
    add_template_files("templates", false);
    add_template_files("days", true);
    for (const auto& [name, t] : templates_) {
        // An earlier template in this loop may have built this one already because it contains it;
        // building again would fill the same root twice.
        if (t.state == State::waiting) build_template(name);
    }
}

// Fills the root made by add_template_files. The reference t stays valid while nested templates
// are built, since std::map does not move its entries and none are added during building.
void ContentLoader::build_template(const std::string& name) {
    TemplateFile& t = templates_.at(name);
    // Set before the JSON is read, so that a template reached again through its own contents is
    // seen as a cycle instead of recursing without end.
    t.state = State::building;
    building_.push_back(name);
    Json json = read_content_json(t.path, t.shown);
    ObjectBuilder builder(scene_, t.shown, ObjectBuilder::Paths::from_template_root, template_lookup());
    attach_maps(builder);
    if (t.day) room_files_.attach(builder, name);
    builder.build(json, nullptr, t.root);
    // Must finish before the state becomes built: a containing template copies this tree next, and
    // the copy should start from references that are already resolved.
    builder.resolve_references();
    roots_with_files_.emplace_back(t.root, t.shown);
    for (const auto& [part, file] : builder.parts_in_files()) content_.parts_.push_back({part, file});
    building_.pop_back();
    t.state = State::built;
}

// Builds the scene's roots directly, with no prepared root to fill. Paths in the scene therefore
// begin with the name of a root, unlike those in templates.
void ContentLoader::load_scene() {
    const std::string& file = content_.settings_.scene_file;
    std::string name = shown(file);
    if (std::string fault = regular_file_fault(dir_ / file); !fault.empty())
        throw ContentError(name + ": scene file " + fault);
    Json json = read_content_json(dir_ / file, name);
    check_keys(json, {"objects"}, name);
    if (!json.contains("objects") || !json["objects"].is_array())
        throw ContentError(name + ": expected \"objects\": [ object nodes ]");
    ObjectBuilder builder(scene_, name, ObjectBuilder::Paths::from_scene_roots, template_lookup());
    attach_maps(builder);
    for (const Json& node : json["objects"]) builder.build(node, nullptr);
    builder.resolve_references();
    content_.scene_roots_ = builder.roots();
    for (Object* root : content_.scene_roots_) roots_with_files_.emplace_back(root, name);
}

// Keyed by the object that heads each part. The copy of a part inside another tree is a different
// object, so errors in it name the file of the tree around it.
std::map<const Object*, std::string> ContentLoader::part_files() const {
    std::map<const Object*, std::string> out;
    for (const Content::Tree& part : content_.parts_) out.emplace(part.root, part.file);
    return out;
}

// Runs after everything is built, when the children, overrides and animation data of each object
// are in place. Only the first Animator on an object leads to a check, as the check takes the
// whole object.
void ContentLoader::check_animators() {
    for (const auto& [root, file] : roots_with_files_) {
        visit_in_files(root, file, part_files(), [](Object& o, const std::string& file) {
            for (const auto& c : o.components()) {
                if (c->class_info().name != "Animator") continue;
                if (auto problem = animation_library().check_animator(o))
                    throw ContentError(file + ": object \"" + o.path() + "\": " + *problem);
                break;
            }
        });
    }
}

void ContentLoader::check_sorting_layers() {
    const auto& layers = content_.settings_.sorting_layers;
    // An unknown layer would silently draw at the back.
    auto check = [&](const std::string& file, const Object& o, const Behaviour& c, const std::string& layer) {
        if (std::find(layers.begin(), layers.end(), layer) != layers.end()) return;
        throw ContentError(file + ": object \"" + o.path() + "\": component \"" + c.class_info().name +
                           "\": field \"sorting_layer\": no sorting layer \"" + layer +
                           "\" in settings.json");
    };
    for (const auto& [root, file] : roots_with_files_) {
        visit_in_files(root, file, part_files(), [&](Object& o, const std::string& file) {
            for (const auto& c : o.components()) {
                // The cast also matches classes derived from SpriteRenderer, which a comparison of
                // class names would miss. The same holds for Canvas.
                if (auto* sprite = dynamic_cast<const SpriteRenderer*>(c.get()))
                    check(file, o, *sprite, sprite->sorting_layer);
                if (auto* canvas = dynamic_cast<const Canvas*>(c.get()))
                    check(file, o, *canvas, canvas->sorting_layer);
            }
        });
    }
}

}  // namespace engine
