// What portals, the passage circle and the space swaps need of their content: a portal leads to a
// room with a Space and has a circle that ends its passage, a talker's passage names a portal, and a
// swap sits directly in the space it leaves.
#include <string>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "rooms/CogiTranCircle.h"
#include "rooms/CustomCogitation.h"
#include "rooms/DopCogitation.h"
#include "rooms/Portal.h"
#include "rooms/PortalNoFlower.h"
#include "rooms/Space.h"

namespace check {

namespace {

[[maybe_unused]] const bool required = add_requirements(
    "thought spaces", {
                          {.behaviour = "Portal", .tag_one_of = {"Portal"}},
                          {.behaviour = "PortalNoFlower", .tag_one_of = {"Portal"}},
                          // The circle's clip ends the passage; its fill is painted with the space's colour.
                          {.behaviour = "CogiTranCircle", .tag_one_of = {"CogiTranCircle"}, .children = {"CircleFon"},
                           .components = {"Animator"}},
                          {.behaviour = "DopCogitation", .components = {"Animator"}},
                          {.behaviour = "RescaleEffect", .components = {"Animator"}},
                      });

std::string place(const engine::Object& o) {
    return "object \"" + o.path() + "\"";
}

bool is_room(const engine::Object* o) {
    return o && o->get_component<Space>();
}

// A portal of either kind: a room to go to and a circle whose clip ends the passage.
void check_portal(const engine::Object& o, const std::string& file, const char* cls, const engine::ObjectRef& target,
                  const engine::ObjectRef& circle, Findings& out) {
    const std::string where = std::string("component \"") + cls + "\": field ";
    if (!is_room(target.get()))
        out.push_back({file, place(o), where + "\"NewSpaceObj\": must be a room with a Space"});
    const engine::Object* c = circle.get();
    if (!c || !c->get_component<CogiTranCircle>())
        out.push_back({file, place(o), where + "\"CogiTranObj\": must be a circle with a CogiTranCircle, or the passage never ends"});
}

void check_swap(const engine::Object& o, const DopCogitation& swap, const std::string& file, Findings& out) {
    const std::string where = "component \"DopCogitation\": ";
    if (!is_room(o.parent()))
        out.push_back({file, place(o), where + "must sit directly in the space it leaves"});
    const engine::Object* next = swap.SpaceObj.get();
    if (!is_room(next)) {
        out.push_back({file, place(o), where + "field \"SpaceObj\": must be a room with a Space"});
    } else if (!next->find_child("Character")) {
        out.push_back({file, place(o), where + "field \"SpaceObj\": the room has no child \"Character\""});
    }
    const engine::Object* day = o.parent() ? o.parent()->parent() : nullptr;
    for (const char* child : {"Camera/CamFon", "Camera/Inventar"}) {
        if (day && !day->find_child(child))
            out.push_back({file, place(o), where + "the day \"" + day->name() + "\" has no \"" + child + "\""});
    }
}

[[maybe_unused]] const bool registered = add_rule("thought spaces", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        if (const auto* p = o.get_component<Portal>()) check_portal(o, file, "Portal", p->NewSpaceObj, p->CogiTranObj, out);
        if (const auto* p = o.get_component<PortalNoFlower>())
            check_portal(o, file, "PortalNoFlower", p->NewSpaceObj, p->CogiTranObj, out);
        if (const auto* c = o.get_component<CustomCogitation>()) {
            const engine::Object* target = c->PortalObj.get();
            if (!target || !target->get_component<Portal>())
                out.push_back({file, place(o), "component \"CustomCogitation\": field \"PortalObj\": must carry a Portal"});
        }
        if (const auto* swap = o.get_component<DopCogitation>()) check_swap(o, *swap, file, out);
    });
});

}  // namespace

}  // namespace check
