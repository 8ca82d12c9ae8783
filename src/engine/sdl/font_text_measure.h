#pragma once
// Text measured with the real font where nothing draws it (headless runs without pictures), so that
// bubbles and choice buttons are laid out exactly as in a window.
#include <memory>
#include <string>

namespace engine {

class FontTextMeasure {
public:
    // Installs the measure of the font a window would draw with (`font_path`, or the system font);
    // null when no font can be read, and the estimate stays.
    static std::unique_ptr<FontTextMeasure> install(const std::string& font_path = {});
    ~FontTextMeasure();
    FontTextMeasure(const FontTextMeasure&) = delete;
    FontTextMeasure& operator=(const FontTextMeasure&) = delete;

private:
    struct Impl;
    explicit FontTextMeasure(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
