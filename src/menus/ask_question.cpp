/*
 * Shared by the exit and replay buttons: one function picks the text, the other fills in and shows
 * the panel.
 */
#include "menus/ask_question.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/services/key_value_store.h"
#include "menus/QwestionPanel.h"

namespace ask_question {

// Returns the address of an argument, so the caller's strings must outlive the pointer. For a
// stored "de_DE", the result is the English text when english_otherwise is true, and null when it
// is false.
const std::string* text_for_language(const std::string& ru, const std::string& en, bool english_otherwise) {
    const std::string language = engine::store().get_string("LanguageName");
    if (language == "ru_RU") return &ru;
    if (language == "en_US" || english_otherwise) return &en;
    return nullptr;
}

void ask(engine::Object& button, engine::ObjectRef panel, const std::string* text, const std::string& index) {
    if (engine::Object* p = panel.get()) {
        if (auto* q = p->get_component<QwestionPanel>(); q && text) q->ActiveQwestionText = *text;
    }
    // Text and index are set before "Visible" is raised, so the panel never shows ahead of them.
    QwestionPanel::QwestionIndex = index;
    if (engine::Object* p = panel.get()) {
        if (auto* a = p->get_component<engine::Animator>()) a->set_bool("Visible", true);
    }
    engine::Object* parent = button.parent();
    engine::Object* grandparent = parent ? parent->parent() : nullptr;
    if (grandparent) {
        if (auto* a = grandparent->get_component<engine::Animator>()) a->set_bool("Kler", true);
    }
}

}  // namespace ask_question
