// What the traps, floor buttons and scene event objects need of the objects they sit on.
#include "check/requirements.h"

namespace check {

namespace {

[[maybe_unused]] const bool registered = add_requirements(
    "hazards", {
                   // The floor button sets "Activate" on its own state machine.
                   {.behaviour = "ButtonPlatform", .components = {"Animator"}},
                   // The barrier's opening clip is what calls its sound.
                   {.behaviour = "BarierStone", .components = {"Animator"}},
               });

[[maybe_unused]] const bool scene_events = add_requirements(
    "scene events", {
                        // A tap goes on through the cut scene's own state machine.
                        {.behaviour = "CatScene", .components = {"Animator"}},
                        // The machine's end switches with its Deaktivator 1 and Aktivator 0 and ends its clip.
                        {.behaviour = "Machine", .components = {"Animator", "Aktivator", "Deaktivator"}},
                        // Its event turns its object into the room's music: without them the room stays silent.
                        {.behaviour = "Blocker_NewMe", .components = {"SoundSource", "FonMusic"}},
                    });

}  // namespace

}  // namespace check
