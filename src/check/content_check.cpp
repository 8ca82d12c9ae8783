#include "check/content_check.h"

#include <exception>
#include <set>
#include <string>
#include <utility>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/core/scene.h"
#include "engine/reflect/registry.h"

namespace check {

Findings check_content(const std::filesystem::path& dir) {
    Findings findings;
    engine::Scene scene;
    // Loading and the rules work on a scene of their own; none is current afterwards.
    engine::set_scene(&scene);
    try {
        engine::Content content = engine::Content::load(dir, nullptr, nullptr, &scene);
        CheckInput input(content);
        Findings all;
        for (const NamedRule& rule : rules()) rule.run(input, all);
        // The scene's copy of a day repeats the day template's objects at the same paths: one finding
        // each, naming the file where the fault was written (templates load first).
        std::set<std::pair<std::string, std::string>> seen;
        for (Finding& f : all) {
            if (seen.insert({f.place, f.message}).second) findings.push_back(std::move(f));
        }
    } catch (const engine::ContentError& e) {
        // The loader's message already names the file and the place.
        findings.push_back({"", "", e.what()});
    } catch (const std::exception& e) {
        findings.push_back({dir.generic_string(), "", std::string("could not be loaded: ") + e.what()});
    }
    // Rules that use the game's own code (the path search) leave class-level state behind.
    engine::registry().reset_class_fields();
    engine::set_scene(nullptr);
    return findings;
}

int run_check(const std::filesystem::path& dir, std::FILE* out) {
    Findings findings = check_content(dir);
    for (const Finding& f : findings) {
        std::fprintf(out, "%s\n", f.text().c_str());
    }
    if (findings.empty()) {
        std::fprintf(out, "%s: content is sound\n", dir.generic_string().c_str());
        return 0;
    }
    std::fprintf(out, "%s: %zu finding%s\n", dir.generic_string().c_str(), findings.size(),
                 findings.size() == 1 ? "" : "s");
    return 2;
}

}  // namespace check
