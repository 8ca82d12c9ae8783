// What the fights need of their content: the trees the fight controller, the enemies and the panels
// walk by name, and the labels that must hold whole numbers.
#include <string>

#include "check/requirements.h"
#include "check/rule_registry.h"
#include "engine/core/object.h"
#include "engine/draw/text_label.h"
#include "fight/FightSystem.h"
#include "fight/defence/ProtectSumbol.h"
#include "fight/whole_number.h"

namespace check {

namespace {

[[maybe_unused]] const bool required = add_requirements(
    "fight", {
                 {.behaviour = "FightSystem",
                  .children = {"Camera/FightArena/PlayerHP/LineHP", "Camera/FightArena/PlayerHP/ProtectIcons",
                               "Camera/FightArena/PlayerHP/Canvas/TextHP", "Camera/FightArena/Fighter_1",
                               "Camera/FightArena/StandartButtons", "BludFon", "FightTheme"},
                  .components = {"Animator"}},
                 {.behaviour = "Fighter", .children = {"FighterHP/LineHP", "FighterAttakPanel"}, .components = {"Animator"}},
                 {.behaviour = "PlayerHP", .components = {"Animator"}},
                 {.behaviour = "PlayerAttak",
                  .children = {"AttakMetka", "StoppedAttakMetka", "AttakZone", "FaceAttakZone_1", "FaceAttakZone_2",
                               "NeededAttakColor"},
                  .components = {"Animator"}},
                 {.behaviour = "AttakZone", .components = {"SpriteRenderer"}},
                 {.behaviour = "FighterAttak",
                  .children = {"BlickNeededSumbol", "NeededSumbol", "FaceSumbol_1", "FaceSumbol_2"},
                  .components = {"Animator"}},
                 {.behaviour = "ProtectPanel",
                  .children = {"Sumbol_1", "Sumbol_2", "Sumbol_3", "Sumbol_4"},
                  .components = {"Animator"}},
                 {.behaviour = "ProtectSumbol", .components = {"SpriteRenderer", "BoxArea"}},
             });

std::string place(const engine::Object& o) {
    return "object \"" + o.path() + "\"";
}

// The number buttons of the defence are read as whole numbers: each needs its label, and a label
// written in the content must already hold one.
void check_number_button(const engine::Object& o, const std::string& file, Findings& out) {
    if (!o.get_component<ProtectSumbol>()) return;
    const engine::TextLabel* label = ProtectSumbol::Label(&o);
    if (!label) {
        out.push_back({file, place(o), "ProtectSumbol needs a TextLabel on the first child of its first child"});
    } else if (!label->text.empty() && !fight::whole_number(label->text)) {
        out.push_back({file, place(o), "ProtectSumbol's label reads \"" + label->text + "\", not a whole number"});
    }
}

// The player's line text keeps its part from the "/" on: the maximum, a whole number.
void check_hp_text(const engine::Object& o, const std::string& file, Findings& out) {
    if (!o.get_component<FightSystem>()) return;
    const engine::Object* text = o.find_child("Camera/FightArena/PlayerHP/Canvas/TextHP");
    if (!text) return;  // the requirements name it
    const auto* label = text->get_component<engine::TextLabel>();
    if (!label) {
        out.push_back({file, place(*text), "TextHP needs a TextLabel"});
        return;
    }
    const std::size_t slash = label->text.find('/');
    if (slash == std::string::npos || !fight::whole_number(std::string_view(label->text).substr(slash + 1))) {
        out.push_back({file, place(*text),
                       "TextHP reads \"" + label->text + "\"; it must hold \"/\" and the maximum, as in \"10/10\""});
    }
}

[[maybe_unused]] const bool rules = add_rule("fight labels", [](const CheckInput& in, Findings& out) {
    in.for_each_object([&](const engine::Object& o, const std::string& file) {
        check_number_button(o, file, out);
        check_hp_text(o, file, out);
    });
});

}  // namespace

}  // namespace check
