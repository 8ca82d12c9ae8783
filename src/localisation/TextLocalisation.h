#pragma once
// Gives the text label on its object the wording of the game's language.
#include <string>

#include "engine/core/behaviour.h"
#include "engine/reflect/registry.h"

class TextLocalisation : public engine::Behaviour {
public:
    // Content.
    std::string Ru;
    std::string En;

    // Marks a label not translated yet: it keeps the scene's text.
    static constexpr const char* Placeholder = "Text in localization";

    void on_start() override;

    static void describe(engine::ClassBuilder<TextLocalisation>& c);
};
