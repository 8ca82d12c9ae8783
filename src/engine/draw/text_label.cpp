#include "engine/draw/text_label.h"

namespace engine {

void TextLabel::describe(ClassBuilder<TextLabel>& c) {
    c.field("text", &TextLabel::text);
    c.field("size", &TextLabel::size);
    c.field("color", &TextLabel::color);
    c.field("rect", &TextLabel::rect);
    c.field("h_align", &TextLabel::h_align);
    c.field("v_align", &TextLabel::v_align);
    c.field("wrap", &TextLabel::wrap);
    c.field("order", &TextLabel::order);
}

TextLabel::~TextLabel() {
    // Freed without its hooks (a scene torn down): it must not stay in the list.
    drawables().texts.remove(draw_slot_);
}

void TextLabel::on_enabled() {
    drawables().texts.add(this, draw_slot_);
}

void TextLabel::on_disabled() {
    drawables().texts.remove(draw_slot_);
}

void TextLabel::on_destroyed() {
    drawables().texts.remove(draw_slot_);
}

}  // namespace engine
