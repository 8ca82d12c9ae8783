/*
 * Turns one choice phrase into a filled panel of two or three buttons. The phrase has to be in the
 * static ParentSayText before on_start runs, which splits it into labels and scripts, writes the
 * labels on the child buttons and leaves the scripts in the static FillButtonText fields.
 * SelectionButton reads those scripts after it has asked for the panel's destruction, so they are
 * shared statics and not state of the panel.
 */
#include "dialogue/Selection.h"

#include "dialogue/phrase_reader.h"
#include "dialogue/text16.h"
#include "dialogue/thought_layer.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/draw/text_label.h"

std::string Selection::ParentSayText;
std::string Selection::ButtonText1;
std::string Selection::FillButtonText1;
std::string Selection::ButtonText2;
std::string Selection::FillButtonText2;
std::string Selection::ButtonText3;
std::string Selection::FillButtonText3;

namespace {

// Buttons are found by name, Selection_1 to Selection_3, under the panel's first child. A missing
// holder or button gives null, which the callers have to check.
engine::Object* button(const engine::Object& panel, int n) {
    engine::Object* holder = panel.child(0);
    return holder ? holder->find_child("Selection_" + std::to_string(n)) : nullptr;
}

// The spaces that part a label from its command or from the slash are the writer's, not the
// player's: shown, they pull a centred label aside, and counted, they make a one-line button grow.
std::string shown_label(const std::string& text) {
    // For " Yes " the first kept index is 1 and the last is 3, so three characters from index 1
    // remain. Blank text returns early, because there is no first index to cut from.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Each step down to the label may fail, and then the text in the object is left as it was.
void set_label(engine::Object* b, const std::string& text) {
    engine::Object* canvas = b ? b->find_child("Canvas") : nullptr;
    engine::Object* label = canvas ? canvas->child(0) : nullptr;
    if (auto* l = label ? label->get_component<engine::TextLabel>() : nullptr) l->text = shown_label(text);
}

}  // namespace

void Selection::on_created() {
    if (!in_thought_space()) return;
    for (int n = 1; n <= 3; ++n) {
        engine::Object* b = button(object(), n);
        if (!b) continue;
        if (engine::Object* field = b->find_child("Field")) {
            put_on_thought_layer(*field, false);
            for (int k = 0; k < 2; ++k)
                if (engine::Object* part = field->child(static_cast<std::size_t>(k))) put_on_thought_layer(*part, false);
        }
        if (engine::Object* canvas = b->find_child("Canvas")) {
            put_on_thought_layer(*canvas, false);
            // The dot may hang under the label or directly under the canvas, so both places are
            // tried.
            if (engine::Object* label = canvas->child(0))
                if (engine::Object* dot = label->find_child("SelectionDot")) put_on_thought_layer(*dot, false);
            if (engine::Object* dot = canvas->find_child("SelectionDot")) put_on_thought_layer(*dot, false);
        }
    }
}

void Selection::on_start() {
    object().set_name("Selection");
    const std::u16string phrase = dialogue_text::to16(ParentSayText);
    // The cut is made on the 16-bit form, so it drops three characters' units and not three bytes.
    // The minimum keeps substr from throwing on a shorter phrase: with two units it starts at 2
    // and gives an empty string. read_choice still gets the whole phrase, since that was copied
    // first.
    ParentSayText = dialogue_text::to8(phrase.substr(std::min<std::size_t>(3, phrase.size())));
    const dialogue_format::ChoiceOptions options = dialogue_format::read_choice(phrase);
    indexFillButton = static_cast<unsigned char>(options.count);
    std::string* label_fields[] = {&ButtonText1, &ButtonText2, &ButtonText3};
    std::string* script_fields[] = {&FillButtonText1, &FillButtonText2, &FillButtonText3};
    // All three pairs are overwritten even for a two-option phrase, so nothing from an earlier
    // panel stays in the shared fields.
    for (int n = 0; n < 3; ++n) {
        *label_fields[n] = dialogue_text::to8(options.labels[n]);
        *script_fields[n] = dialogue_text::to8(options.scripts[n]);
    }
    set_label(button(object(), 1), ButtonText1);
    set_label(button(object(), 2), ButtonText2);
    // The third button is switched on only when it has a label, and the first two then move up by
    // 1.12 to make room for it.
    if (!ButtonText3.empty()) {
        if (engine::Object* third = button(object(), 3)) {
            third->set_active(true);
            set_label(third, ButtonText3);
            for (int n = 1; n <= 2; ++n)
                if (engine::Object* b = button(object(), n)) b->translate({0, 1.12f, 0});
        }
    }
}

void Selection::Destroy() {
    // Destroys the whole panel object, buttons included, and not just this component.
    engine::destroy(&object());
}

void Selection::describe(engine::ClassBuilder<Selection>& c) {
    c.class_field("ParentSayText", &Selection::ParentSayText);
    c.class_field("ButtonText1", &Selection::ButtonText1);
    c.class_field("FillButtonText1", &Selection::FillButtonText1);
    c.class_field("ButtonText2", &Selection::ButtonText2);
    c.class_field("FillButtonText2", &Selection::FillButtonText2);
    c.class_field("ButtonText3", &Selection::ButtonText3);
    c.class_field("FillButtonText3", &Selection::FillButtonText3);
    c.event("Destroy", &Selection::Destroy);
}
