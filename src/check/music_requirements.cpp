// What the background music needs of the objects it sits on.
#include "check/requirements.h"

namespace check {

namespace {

[[maybe_unused]] const bool registered = add_requirements(
    "music", {
                 // The music is heard through its own sound source only.
                 {.behaviour = "FonMusic", .components = {"SoundSource"}},
                 {.behaviour = "LoopSoundEffect", .components = {"SoundSource"}},
             });

}  // namespace

}  // namespace check
