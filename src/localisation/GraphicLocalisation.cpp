/*
 * Chooses between two sprites by the stored language code, once at start, after having LangSystem
 * pick a code if none is stored.
 */
#include "localisation/GraphicLocalisation.h"

#include "engine/core/object.h"
#include "engine/draw/sprite_renderer.h"
#include "engine/services/key_value_store.h"
#include "localisation/LangSystem.h"

void GraphicLocalisation::on_start() {
    // Both pictures are required: with only one set, the renderer keeps its sprite in either
    // language. A code other than the two below changes nothing either.
    if (!Ru || !En) return;
    auto* renderer = object().get_component<engine::SpriteRenderer>();
    if (!renderer) return;
    // Shown before anything chose the language (a scene without its loader): choose it now.
    if (engine::store().get_string(LangSystem::Key).empty()) LangSystem::UpdateLanguage();
    const std::string code = engine::store().get_string(LangSystem::Key);
    if (code == "ru_RU") renderer->sprite = Ru;
    if (code == "en_US") renderer->sprite = En;
}

void GraphicLocalisation::describe(engine::ClassBuilder<GraphicLocalisation>& c) {
    c.field("Ru", &GraphicLocalisation::Ru);
    c.field("En", &GraphicLocalisation::En);
}
