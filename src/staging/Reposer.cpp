/*
 * Swaps objects in pairs by their place in two lists. Repos picks a Reposer on the same object by
 * index, and that one's Replace does the swap.
 */
#include "staging/Reposer.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

void Reposer::Repos(int index) {
    // The one called need not be the one that runs; if no index matches, nothing happens.
    for (Reposer* r : object().get_components<Reposer>()) {
        if (r->IndexRepos == index) {
            r->Replace();
            // Leaves the loop at once, since the swap may have destroyed this object and its
            // Reposers.
            return;
        }
    }
}

void Reposer::Replace() {
    if (NewObjects.size() < OldObjects.size()) {
        // Destroying the unmatched objects would lose them for good; they stay where they are.
        engine::log::warning("Reposer: \"" + object().path() + "\" (IndexRepos " + std::to_string(IndexRepos) +
                             ") has " + std::to_string(OldObjects.size()) + " OldObjects but only " +
                             std::to_string(NewObjects.size()) + " NewObjects; the rest are left in place");
    }
    // Copied first: destroying an old object may take this behaviour with it.
    const std::vector<engine::ObjectRef> olds = OldObjects;
    const std::vector<engine::ObjectRef> news = NewObjects;
    // With 3 old and 2 new objects k stops after 1, and the third old one stays.
    for (std::size_t k = 0; k < olds.size() && k < news.size(); ++k) {
        engine::Object* old = olds[k].get();
        engine::Object* replacement = news[k].get();
        // An empty new entry removes the old object without a successor.
        if (!replacement) {
            if (old) engine::destroy(old);
            continue;
        }
        // The parent is read while the old object still exists; without an old object the
        // replacement keeps its own parent and is still activated.
        if (old) replacement->set_parent(old->parent(), true);
        replacement->set_active(true);
        if (old) engine::destroy(old);
    }
}

void Reposer::describe(engine::ClassBuilder<Reposer>& c) {
    c.field("IndexRepos", &Reposer::IndexRepos);
    c.field("OldObjects", &Reposer::OldObjects);
    c.field("NewObjects", &Reposer::NewObjects);
    c.event("Repos", &Reposer::Repos);
}
