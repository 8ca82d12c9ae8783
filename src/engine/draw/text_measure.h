#pragma once
// Measuring text before it is drawn, so that a bubble can be made to fit it. The drawing device that
// owns the fonts installs the real measure; without one (headless runs) a generous estimate stands in,
// so a layout never comes out too small.
#include <functional>
#include <string_view>

namespace engine {

// Width in world units of `utf8` on one line whose height is `line_height` world units.
using TextWidthMeasure = std::function<float(std::string_view utf8, float line_height)>;
void set_text_width_measure(TextWidthMeasure measure);
float text_width(std::string_view utf8, float line_height);

// Lines that `utf8` takes when wrapped at spaces to `width` (as the drawing device wraps labels); a line
// feed always starts a line. At least 1.
int wrapped_line_count(std::string_view utf8, float line_height, float width);

}  // namespace engine
