/*
 * Keeps one process-wide list of named callbacks, built on first use so that registration during
 * static initialisation works too; collecting runs them in turn, each handed the same vector to
 * append to.
 */
#include "engine/draw/debug_outlines.h"

#include <utility>

namespace engine {

namespace {

std::vector<std::pair<std::string, DebugOutliner>>& outliners() {
    static std::vector<std::pair<std::string, DebugOutliner>> all;
    return all;
}

}  // namespace

void add_debug_outliner(const std::string& name, DebugOutliner outliner) {
    for (auto& [n, o] : outliners()) {
        if (n == name) {
            o = std::move(outliner);
            return;
        }
    }
    outliners().emplace_back(name, std::move(outliner));
}

void collect_debug_outlines(std::vector<DebugShape>& out) {
    for (auto& [name, outliner] : outliners()) outliner(out);
}

}  // namespace engine
