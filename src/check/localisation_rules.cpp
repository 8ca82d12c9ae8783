// Localised labels and pictures: a label or dialogue line still holding the "not translated yet"
// placeholder, or a label or picture with one language missing, would ship half translated, so each is
// a finding. Labels need a text label to write to, pictures a sprite renderer.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "engine/draw/text_label.h"
#include "localisation/GraphicLocalisation.h"
#include "localisation/TextLocalisation.h"

namespace check {

namespace {

namespace fs = std::filesystem;

const std::string placeholder = TextLocalisation::Placeholder;

[[maybe_unused]] const bool required =
    add_requirements("localisation", {
                                         {.behaviour = "TextLocalisation", .components = {"TextLabel"}},
                                         {.behaviour = "GraphicLocalisation", .components = {"SpriteRenderer"}},
                                     });

std::string place(const engine::Object& o, const std::string& field) {
    return "object \"" + o.path() + "\": " + field;
}

bool proper(const std::string& wording) {
    return !wording.empty() && wording.find(placeholder) == std::string::npos;
}

void check_labels(const engine::Object& o, const std::string& file, Findings& out) {
    // A label whose two wordings are sound never shows its scene text.
    const auto* own = o.get_component<TextLocalisation>();
    const bool replaced = own && proper(own->Ru) && proper(own->En);
    for (const engine::TextLabel* label : o.get_components<engine::TextLabel>())
        if (!replaced && label->text.find(placeholder) != std::string::npos)
            out.push_back({file, place(o, "component \"TextLabel\": field \"text\""),
                           "the placeholder \"" + placeholder + "\" instead of a text"});
    for (const TextLocalisation* t : o.get_components<TextLocalisation>()) {
        const std::pair<const char*, const std::string*> wordings[] = {{"Ru", &t->Ru}, {"En", &t->En}};
        for (const auto& [name, text] : wordings) {
            const std::string at = place(o, std::string("component \"TextLocalisation\": field \"") + name + "\"");
            if (text->find(placeholder) != std::string::npos) {
                out.push_back({file, at, "the placeholder \"" + placeholder + "\" instead of a wording"});
            } else if (text->empty()) {
                out.push_back({file, at, "no wording: the label keeps its scene text in both languages"});
            }
        }
    }
    for (const GraphicLocalisation* g : o.get_components<GraphicLocalisation>()) {
        const std::pair<const char*, const engine::Sprite*> pictures[] = {{"Ru", g->Ru}, {"En", g->En}};
        for (const auto& [name, sprite] : pictures)
            if (!sprite)
                out.push_back({file,
                               place(o, std::string("component \"GraphicLocalisation\": field \"") + name + "\""),
                               "no picture: the sprite keeps its scene picture in both languages"});
    }
}

// Every dialogue file, reached by a talker or not: a placeholder left in one is found before it ships.
void check_dialogue_files(const fs::path& streaming, Findings& out) {
    const fs::path root = streaming / "Dialoge";
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        // Regular files only: a FIFO would block the check.
        if (it->path().extension() == ".txt" && it->is_regular_file(kind)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::ifstream in(path, std::ios::binary);
        std::string line;
        const std::string location = fs::relative(path, streaming, ec).generic_string();
        for (int number = 1; std::getline(in, line); ++number)
            if (line.find(placeholder) != std::string::npos)
                out.push_back({streaming.string(), location + ":" + std::to_string(number),
                               "the placeholder \"" + placeholder + "\" instead of a line"});
    }
}

const bool registered = add_rule("localisation", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&](const engine::Object& o, const std::string& file) { check_labels(o, file, out); });
    check_dialogue_files(in.content().folder() / "StreamingAssets", out);
});

}  // namespace

}  // namespace check
