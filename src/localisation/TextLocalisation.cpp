/*
 * Sets the label's wording once at start by the stored language code, after having LangSystem pick
 * a code if none is stored.
 */
#include "localisation/TextLocalisation.h"

#include "engine/core/object.h"
#include "engine/draw/text_label.h"
#include "engine/services/key_value_store.h"
#include "localisation/LangSystem.h"

void TextLocalisation::on_start() {
    // Both wordings must be ready: with Ru filled in and En still the placeholder, the label keeps
    // its text even under "ru_RU".
    if (Ru.empty() || En.empty() || Ru == Placeholder || En == Placeholder) return;
    auto* label = object().get_component<engine::TextLabel>();
    if (!label) return;
    // Shown before anything chose the language (a scene without its loader): choose it now.
    if (engine::store().get_string(LangSystem::Key).empty()) LangSystem::UpdateLanguage();
    const std::string code = engine::store().get_string(LangSystem::Key);
    if (code == "ru_RU") label->text = Ru;
    if (code == "en_US") label->text = En;
}

void TextLocalisation::describe(engine::ClassBuilder<TextLocalisation>& c) {
    c.field("Ru", &TextLocalisation::Ru);
    c.field("En", &TextLocalisation::En);
}
