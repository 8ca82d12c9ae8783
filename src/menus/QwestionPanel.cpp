/*
 * Holds the question's text until Init copies it into the label of the "QwestionText" child.
 */
#include "menus/QwestionPanel.h"

#include "engine/core/object.h"
#include "engine/draw/text_label.h"

// Static, so all panels share one index, which both answers read to decide what to do.
std::string QwestionPanel::QwestionIndex;

void QwestionPanel::Init() {
    engine::Object* text = object().find_child("QwestionText");
    engine::TextLabel* label = text ? text->get_component<engine::TextLabel>() : nullptr;
    if (label) label->text = ActiveQwestionText;
}

void QwestionPanel::describe(engine::ClassBuilder<QwestionPanel>& c) {
    c.field("ActiveQwestionText", &QwestionPanel::ActiveQwestionText);
    c.class_field("QwestionIndex", &QwestionPanel::QwestionIndex);
    c.event("Init", &QwestionPanel::Init);
}
