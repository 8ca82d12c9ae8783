// What the scene staging helpers need of their objects.
#include "check/requirements.h"

namespace check {

namespace {

[[maybe_unused]] const bool registered = add_requirements(
    "staging", {
                   // The room restarts its grass by the tag; the tuft's sway is its own state machine.
                   {.behaviour = "Grass", .tag_one_of = {"Grass"}, .components = {"Animator"}},
                   {.behaviour = "FrontObj", .components = {"Animator"}},
                   {.behaviour = "LocationName", .components = {"Animator"}},
                   {.behaviour = "LocationEnd", .components = {"Animator"}},
                   {.behaviour = "RosaAwake", .children = {"SayPos"}},
                   {.behaviour = "SucherStart", .children = {"SayPos"}},
                   // The tap ends the day through it.
                   {.behaviour = "NobodyRoom", .components = {"DEComponents"}},
               });

}  // namespace

}  // namespace check
