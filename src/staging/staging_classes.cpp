#include "staging/staging_classes.h"

#include <algorithm>

#include "dialogue/dialogue_links.h"
#include "engine/core/object.h"
#include "staging/FrontObj.h"
#include "staging/Grass.h"
#include "staging/LocationEnd.h"
#include "staging/LocationName.h"
#include "staging/NobodyRoom.h"
#include "staging/PixelTransitions.h"
#include "staging/Reposer.h"
#include "staging/RosaAwake.h"
#include "staging/SucherStart.h"
#include "staging/ZRepos.h"

namespace {

// The dialogue's "[R]" and "[E3]" restage through the talker's first Reposer.
void add_dialogue_links() {
    DialogueLinks& links = dialogue_links();
    links.repos = [](engine::Object& talker) {
        Reposer* r = talker.get_component<Reposer>();
        if (!r) return false;
        r->Repos(0);
        return true;
    };
    links.repos_replaces_talker = [](engine::Object& talker) {
        Reposer* r = talker.get_component<Reposer>();
        if (!r) return false;
        return std::any_of(r->OldObjects.begin(), r->OldObjects.end(),
                           [&](const engine::ObjectRef& o) { return o.get() == &talker; });
    };
}

}  // namespace

void register_staging_classes() {
    engine::register_class<Reposer>("Reposer");
    engine::register_class<ZRepos>("ZRepos");
    engine::register_class<FrontObj>("FrontObj");
    engine::register_class<PixelTransitions>("PixelTransitions");
    engine::register_class<Grass>("Grass");
    engine::register_class<LocationName>("LocationName");
    engine::register_class<LocationEnd>("LocationEnd");
    engine::register_class<RosaAwake>("RosaAwake");
    engine::register_class<SucherStart>("SucherStart");
    engine::register_class<NobodyRoom>("NobodyRoom");
    add_dialogue_links();
}
