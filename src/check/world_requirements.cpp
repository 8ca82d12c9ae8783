// What the grid, the character, its presentation and the rooms need of the objects they sit on.
#include "check/requirements.h"

namespace check {

namespace {

[[maybe_unused]] const bool registered = add_requirements(
    "world", {
                 // The grid counts tiles by their tag and finds the room's map object by its own.
                 {.behaviour = "Platform", .tag_one_of = {"Platform"}, .unless_beside = {"PlatformActive"}},
                 // An appearing tile tagged "Platform" would be counted twice when the grid is built: once
                 // as a tile, once by its own start.
                 {.behaviour = "PlatformActive", .tag_one_of = {"PlatformActive"}, .components = {"Animator"}},
                 // A pair piece shows its joined platform only when it meets another so tagged.
                 {.behaviour = "ParaPlatform", .tag_one_of = {"ParaPlatform"}},
                 {.behaviour = "Map", .tag_one_of = {"Map"}},
                 // Room changes and portals tell rooms from thought spaces by the tag.
                 {.behaviour = "Space", .tag_one_of = {"Space", "CogiSpace"}},
                 // The controller takes its animator from child 0 and the sprite and speech point below it;
                 // platforms react to the "Player" area, traps to the "PlayerSprite" one.
                 {.behaviour = "Character",
                  .first_child = "ChComponents",
                  .children = {"ChComponents/ChSprite", "ChComponents/ChSprite/SayPos"},
                  .tagged_within = {"Player", "PlayerSprite"}},
                 {.behaviour = "ChComponents", .children = {"ChSprite"}, .components = {"Animator"}},
                 {.behaviour = "ChSprite", .components = {"SpriteRenderer"}},
                 {.behaviour = "SoundStep", .components = {"SoundSource", "CircleArea", "Animator"}},
                 // The reflection shows the character's frame in a renderer of its own.
                 {.behaviour = "BlickCharacter", .components = {"SpriteRenderer"}},
                 // The transition's sound plays through its own source; its clip's end removes it.
                 {.behaviour = "TransitionMetka", .components = {"SoundSource", "Animator"}},
                 // The seated figure turns its sphere-shaped area off and gets up through its state machine.
                 {.behaviour = "CharacterSit", .components = {"CircleArea", "Animator"}},
                 {.behaviour = "Climber",
                  .tag_one_of = {"Climber"},
                  .children = {"DotDown", "DotUp"},
                  .components = {"PolygonArea"}},
                 {.behaviour = "Looker", .tag_one_of = {"Looker"}, .children = {"LookObj"}},
                 {.behaviour = "Movefalle", .tag_one_of = {"Falle"}},
             });

}  // namespace

}  // namespace check
