#include "world/arrival_reactions.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace arrival_reactions {

namespace {

struct Entry {
    std::type_index behaviour;
    Reaction reaction;
};

// Registration data, like the class registry: it outlives every scene and every reset.
std::unordered_map<std::string, std::vector<Entry>>& table() {
    static std::unordered_map<std::string, std::vector<Entry>> all;
    return all;
}

}  // namespace

void add(const std::string& tag, std::type_index behaviour, Reaction reaction) {
    std::vector<Entry>& entries = table()[tag];
    for (Entry& e : entries) {
        if (e.behaviour == behaviour) {
            e.reaction = std::move(reaction);
            return;
        }
    }
    entries.push_back({behaviour, std::move(reaction)});
}

bool react(const std::string& tag, engine::Object& target) {
    auto it = table().find(tag);
    if (it == table().end()) return false;
    // A copy: a reaction may register classes, and with them more reactions.
    const std::vector<Entry> entries = it->second;
    for (const Entry& e : entries) {
        if (e.reaction(target)) return true;
    }
    return false;
}

}  // namespace arrival_reactions
