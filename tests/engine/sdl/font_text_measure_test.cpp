// Text measured where nothing draws it comes out as the window's drawing device measures it, so a
// headless run lays out bubbles and buttons exactly as a window does.
#include "engine/sdl/font_text_measure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/draw/text_measure.h"
#include "engine/sdl/sdl_render_device.h"

namespace engine {
namespace {

struct Sample {
    std::string text;
    float line_height;
    float wrap_width;
};

// The test below picks out samples 0 and 3 by index, so new ones belong at the end.
const std::vector<Sample> samples = {
    {"Ask about last night", 0.28f, 3.6f},
    {"Doors, rooms, your old bedroom. You said the house was turning over in its sleep.", 0.3f, 3.6f},
    {"Двери, комнаты, твоя старая спальня. Ты говорила, что дом ворочается во сне.", 0.3f, 3.6f},
    {"iiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiiii", 0.28f, 3.6f},  // narrow letters: one line, not two
    {"WWWWWWWWWWWWWWWWWWWW", 0.28f, 3.6f},
    {"", 0.28f, 3.6f},
};

// Both vectors run parallel to samples: entry i belongs to sample i.
struct Measured {
    std::vector<float> widths;
    std::vector<int> lines;
};

// The two free functions use whatever measurer is in place at the time, so the result depends on
// when this is called.
Measured measure_all() {
    Measured m;
    for (const Sample& s : samples) {
        m.widths.push_back(text_width(s.text, s.line_height));
        m.lines.push_back(wrapped_line_count(s.text, s.line_height, s.wrap_width));
    }
    return m;
}

// Measures the same samples three times: with the window's device alive, with no measurer, and
// with the headless one. The first and last must agree.
TEST(FontTextMeasure, MeasuresAsTheWindowsDeviceDoes) {
    log::set_echo(false);
    SdlRenderOptions options;
    options.offscreen = true;
    options.software = true;
    std::string error;
    Measured window;
    {
        // The device lives only inside this block. It has to be gone before the next measurement,
        // which is meant to give the estimate.
        auto device = SdlRenderDevice::create(options, &error);
        ASSERT_NE(device, nullptr) << error;
        window = measure_all();
    }
    const Measured estimate = measure_all();
    auto headless = FontTextMeasure::install();
    ASSERT_NE(headless, nullptr) << "no system font (fonts-dejavu-core)";
    const Measured measured = measure_all();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(samples[i].text);
        EXPECT_FLOAT_EQ(measured.widths[i], window.widths[i]);
        EXPECT_EQ(measured.lines[i], window.lines[i]);
    }
    // Guards the test itself: if the estimate also gave the font's line count here, the agreement
    // above would prove less.
    EXPECT_NE(estimate.lines[3], window.lines[3]) << "the sample that shows an estimate apart from the font";
    // Dropping the handle takes the measurer away again.
    headless.reset();
    EXPECT_FLOAT_EQ(text_width(samples[0].text, 0.28f), estimate.widths[0]) << "its end leaves the estimate";
}

TEST(FontTextMeasure, AFontThatCannotBeReadLeavesTheEstimate) {
    log::set_echo(false);
    // Taken before the failed install, to show that the failure changes nothing.
    const float before = text_width("Ask", 1);
    EXPECT_EQ(FontTextMeasure::install("/nonexistent/font.ttf"), nullptr);
    EXPECT_FLOAT_EQ(text_width("Ask", 1), before);
    EXPECT_TRUE(log::find("/nonexistent/font.ttf")) << "the warning names the file";
}

}  // namespace
}  // namespace engine
