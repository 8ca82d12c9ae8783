#include "engine/services/device.h"

#include <cstdlib>
#include <optional>

#include "engine/core/log.h"

namespace engine {
namespace {

struct DeviceState {
    std::optional<Language> language_override;
    Device::UrlOpener opener;
    std::string last_url;
    bool quit = false;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equals_ignoring_case(text.substr(0, prefix.size()), prefix);
}

std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    return out;
}

}  // namespace

Language Device::language_of_locale(std::string_view locale) {
    // LANGUAGE holds a list in order of preference; the first entry counts.
    locale = locale.substr(0, locale.find(':'));
    const std::string_view name = locale.substr(0, locale.find_first_of("_.@-"));
    if (equals_ignoring_case(name, "ru") || equals_ignoring_case(name, "russian")) return Language::russian;
    return Language::english;
}

Language Device::device_language() {
    if (state().language_override) return *state().language_override;
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return language_of_locale(value);
    }
    return Language::english;
}

bool Device::set_language_override(std::string_view code) {
    if (code.empty()) {
        clear_language_override();
    } else if (equals_ignoring_case(code, "ru")) {
        state().language_override = Language::russian;
    } else if (equals_ignoring_case(code, "en")) {
        state().language_override = Language::english;
    } else {
        log::warning("Device: unknown language \"" + printable(code) + "\" (use ru or en)");
        return false;
    }
    return true;
}

void Device::clear_language_override() {
    state().language_override.reset();
}

bool Device::is_openable_url(std::string_view url) {
    std::string_view rest;
    if (starts_with_ignoring_case(url, "http://")) {
        rest = url.substr(7);
    } else if (starts_with_ignoring_case(url, "https://")) {
        rest = url.substr(8);
    } else {
        return false;
    }
    // An address with no host opens nothing useful.
    if (rest.empty() || rest.front() == '/') return false;
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool Device::open_url(std::string_view url) {
    if (!is_openable_url(url)) {
        log::warning("Device: refused to open \"" + printable(url) +
                     "\": only http and https addresses open");
        return false;
    }
    DeviceState& s = state();
    s.last_url = std::string(url);
    if (!s.opener) {
        log::info("Device: open " + s.last_url);
        return true;
    }
    if (!s.opener(s.last_url)) {
        log::warning("Device: could not open " + s.last_url);
        return false;
    }
    return true;
}

void Device::set_url_opener(UrlOpener opener) {
    state().opener = std::move(opener);
}

const std::string& Device::last_opened_url() {
    return state().last_url;
}

void Device::request_quit() {
    state().quit = true;
}

void Device::clear_quit_request() {
    state().quit = false;
}

bool Device::quit_requested() {
    return state().quit;
}

void Device::reset() {
    state() = DeviceState{};
}

}  // namespace engine
