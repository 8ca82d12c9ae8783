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

}  // namespace engine
