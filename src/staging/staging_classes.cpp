/*
 * Registers the staging behaviours and ties them to the dialogue and the rooms through two shared
 * link tables. The dialogue entries let a talker trigger a Reposer and ask whether it is listed
 * for replacement itself. The room entry runs when a room change ends and shows the new room's
 * name card.
 */
#include "staging/staging_classes.h"

#include <algorithm>

#include "dialogue/dialogue_links.h"
#include "engine/core/object.h"
#include "rooms/Space.h"
#include "rooms/room_links.h"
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
        // Repos searches the talker's Reposers again for IndexRepos 0, so the one that runs may
        // differ from r.
        r->Repos(0);
        // Means that a Reposer was found, even if none had index 0.
        return true;
    };
    links.repos_replaces_talker = [](engine::Object& talker) {
        Reposer* r = talker.get_component<Reposer>();
        if (!r) return false;
        return std::any_of(r->OldObjects.begin(), r->OldObjects.end(),
                           [&](const engine::ObjectRef& o) { return o.get() == &talker; });
    };
}

// A room's name card waits as its inactive child "LocationName" and shows once a door has led in.
void add_room_links() {
    // Appended, not assigned, so callbacks of other subsystems stay; registering twice would run
    // this one twice.
    room_links().transition_ended.push_back([] {
        Space* space = Space::ActiveSpace.get();
        engine::Object* card = space ? space->object().find_child("LocationName") : nullptr;
        // Once the card starts, LocationName holds the character until its Destroy event.
        if (card && !card->active_self() && card->get_component<LocationName>()) card->set_active(true);
    });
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
    add_room_links();
}
