/*
 * Gives the Talker of each listed object a new branch name in one go. It is started by the
 * "Rebranch" event or by the room code, through a link that is set when the class is described.
 */
#include "dialogue/Brancher.h"

#include "dialogue/Talker.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "rooms/room_links.h"

void Brancher::Rebranch() {
    engine::log::info("Rebranch!");
    for (const engine::ObjectRef& ref : RebranchObjs) {
        engine::Object* o = ref.get();
        if (!o) continue;
        if (auto* t = o->get_component<Talker>()) {
            t->BranchName = NewBranchName;
        } else {
            engine::log::warning("У объекта " + o->name() + " отсутсвует компонент Talker!");
        }
    }
}

void Brancher::describe(engine::ClassBuilder<Brancher>& c) {
    c.field("IndexBrancher", &Brancher::IndexBrancher);
    c.field("NewBranchName", &Brancher::NewBranchName);
    c.field("RebranchObjs", &Brancher::RebranchObjs);
    c.event("Rebranch", &Brancher::Rebranch);
    // The room code calls a plain function and need not know Brancher; a door without one is
    // passed over.
    room_links().rebranch = [](engine::Object& door) {
        if (auto* b = door.get_component<Brancher>()) b->Rebranch();
    };
}
