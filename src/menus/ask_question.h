#pragma once
// What the exit and replay buttons do to ask their question: the text in the player's language,
// which question it is, the panel shown and the menu behind it dimmed.
#include <string>

#include "engine/core/object_ref.h"

namespace engine {
class Object;
}

namespace ask_question {

// The text for the stored language: Russian for "ru_RU", English for "en_US"; none for anything
// else when `english_otherwise` is false.
const std::string* text_for_language(const std::string& ru, const std::string& en, bool english_otherwise);

// Sets the panel's text (when given) and the question index, shows the panel and dims the button's
// grandparent.
void ask(engine::Object& button, engine::ObjectRef panel, const std::string* text, const std::string& index);

}  // namespace ask_question
