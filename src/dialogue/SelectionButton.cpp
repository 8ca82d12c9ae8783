/*
 * Sizes one option button to its label and turns a press and release on it into the chosen option.
 * The option's number is the digit in the object's name, and both the layout and the choice of
 * script depend on it. Picking removes the panel, then either runs the option's script silently
 * and continues the dialogue, or ends the dialogue when the script holds no command.
 */
#include "dialogue/SelectionButton.h"

#include "dialogue/SayPanel.h"
#include "dialogue/SayText.h"
#include "dialogue/Selection.h"
#include "dialogue/Talker.h"
#include "dialogue/text16.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/text_label.h"

void SelectionButton::on_created() {
    anim = object().get_component<engine::Animator>();
}

void SelectionButton::on_start() {
    engine::Object* canvas = object().find_child("Canvas");
    engine::Object* label_object = canvas ? canvas->child(0) : nullptr;
    auto* label = label_object ? label_object->get_component<engine::TextLabel>() : nullptr;
    // The label must already hold its option text here. Length is counted in 16-bit units, so a
    // letter stored as two bytes counts once: 20 units keep size 1, 21 give size 2 and 41 give
    // size 3.
    const std::size_t length = label ? dialogue_text::to16(label->text).size() : 0;
    int size = 1;
    float grow = 0;
    if (length > 40) {
        size = 3;
        grow = 0.732f;
    } else if (length > 20) {
        size = 2;
        grow = 0.42f;
    }
    if (anim) anim->set_integer("Size", size);
    if (size == 1) return;
    // Half the extra height, 0.21 for a growth of 0.42, keeps the lower edge in place when the
    // button grows about its centre.
    object().translate({0, grow / 2, 0});
    // The buttons above this one make room for its extra height.
    const std::string& name = object().name();
    // "Selection_" is ten characters long, so index 10 is the digit. A shorter name gives 0 and
    // moves no other button.
    const int own = name.size() > 10 ? name[10] - '0' : 0;
    engine::Object* holder = object().parent();
    for (int n = 1; holder && n < own; ++n)
        if (engine::Object* above = holder->find_child("Selection_" + std::to_string(n))) above->translate({0, grow, 0});
}

void SelectionButton::on_press() {
    CreateButtonSound();
    enter = true;
    down = true;
    if (anim) anim->set_bool("Down", true);
}

// The press stays remembered while the pointer is outside: coming back highlights the button
// again, but a release outside picks nothing.
void SelectionButton::on_pointer_leave() {
    if (!down) return;
    if (anim) anim->set_bool("Down", false);
    enter = false;
}

void SelectionButton::on_pointer_enter() {
    if (!down) return;
    CreateButtonSound();
    enter = true;
    if (anim) anim->set_bool("Down", true);
}

void SelectionButton::on_release() {
    if (down && enter) {
        if (anim) anim->set_bool("Down", false);
        Event();
    }
    enter = false;
    down = false;
}

void SelectionButton::Event() {
    SayPanel::isSelection = false;
    // The panel is two levels up: the button sits in a holder, and the holder in the panel.
    engine::Object* panel = object().parent() ? object().parent()->parent() : nullptr;
    const std::string& name = object().name();
    const char digit = name.size() > 10 ? name[10] : '\0';
    // The panel goes first: a script that offers the next choice opens its own panel.
    if (panel) engine::destroy(panel);
    if (digit == '1') DoEventWithButton(Selection::FillButtonText1);
    if (digit == '2') DoEventWithButton(Selection::FillButtonText2);
    if (digit == '3') DoEventWithButton(Selection::FillButtonText3);
}

// Without "[" or "{" the script has no command or jump, so the option ends the dialogue. Otherwise
// the script runs first, and the dialogue goes on only if the script has not ended it, which
// SayEnd marks by resetting the list to none.
void SelectionButton::DoEventWithButton(const std::string& script) {
    if (script.find_first_of("[{") == std::string::npos) {
        engine::log::info("Option_2");
        Talker::SayEnd();
        return;
    }
    engine::log::info("Option_1");
    SayText::SilentRun(dialogue_text::to16(script));
    if (Talker::ActiveSayTextList) SayPanel::SayContinue();
}

void SelectionButton::CreateButtonSound() {
    if (ClickSoundObj) engine::instantiate(ClickSoundObj, engine::Vec3{0, 0, 0}, 0);
}

void SelectionButton::describe(engine::ClassBuilder<SelectionButton>& c) {
    c.field("ClickSoundObj", &SelectionButton::ClickSoundObj);
}
