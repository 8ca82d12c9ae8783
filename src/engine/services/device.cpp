/*
 * Picks the game's language, opens web addresses and shipped pages, and holds the quit flag the
 * main loop can poll. Everything the static methods remember lives in one process-wide state
 * object, so a setting made anywhere is seen by all callers until it is changed or reset. An
 * address to open is first classed by its text alone, as a web address or a page address. A page
 * address is then looked up on disk, and only a file found inside the page folder yields something
 * for the opener. The opener and the page folder must be installed before they can have an effect.
 */
#include "engine/services/device.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {

struct DeviceState {
    std::optional<Language> language_override;
    Device::UrlOpener opener;
    std::filesystem::path page_folder;
    std::string last_url;
    bool quit = false;
};

// Built on the first call, so code running during static initialization can use it too.
DeviceState& state() {
    static DeviceState s;
    return s;
}

// Changes ASCII letters only and ignores the C locale; bytes of multi-byte characters pass through
// unchanged.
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

// Text that was refused may hold line breaks or other control bytes; each becomes '?' so that a
// warning stays on one log line.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        out += (byte < 0x20 || byte == 0x7f) ? '?' : c;
    }
    return out;
}

// Serves both the page address check and the percent-encoding in file_url, so widening it changes
// what is accepted and what is left unencoded.
bool page_char(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
}

#ifndef __EMSCRIPTEN__
// "file://" and the absolute path, every byte but the plain ones percent-encoded.
std::string file_url(const std::filesystem::path& file) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "file://";
    const std::string path = file.generic_string();
    for (char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (page_char(c) || c == '/') {
            out += c;
        } else {
            out += '%';
            // The unsigned byte keeps both indexes in 0 to 15: a space, 0x20, gives digits 2 and
            // 0, so "%20".
            out += hex[byte >> 4];
            out += hex[byte & 15];
        }
    }
    return out;
}
#endif

// Compares whole path components, not characters: "/data/pages2/a" is not inside "/data/pages",
// though the text begins alike. Both paths must already be in canonical form.
bool inside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // the trailing separator of a folder path
        if (f == file.end() || *f != *d) return false;
    }
    return true;
}

}  // namespace

Language Device::language_of_locale(std::string_view locale) {
    // LANGUAGE holds a list in order of preference; the first entry counts.
    locale = locale.substr(0, locale.find(':'));
    // With no separator the whole text is the name. "Russian_Russia.1251" is cut at '_' to
    // "Russian", "ru.UTF-8" at '.' to "ru".
    const std::string_view name = locale.substr(0, locale.find_first_of("_.@-"));
    if (equals_ignoring_case(name, "ru") || equals_ignoring_case(name, "russian")) return Language::russian;
    return Language::english;
}

Language Device::device_language() {
    if (state().language_override) return *state().language_override;
    // The first non-empty variable decides even when it names neither language: LANGUAGE=de with
    // LANG=ru_RU gives English.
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
        // The override set earlier stays in force here.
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
    // Checks the whole address. Bytes from 0x80 up pass, because the comparison is made on
    // unsigned values.
    for (char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f) return false;
    }
    return true;
}

bool Device::is_page_address(std::string_view url) {
    const std::size_t hash = url.find('#');
    const std::string_view path = url.substr(0, hash);
    if (hash != std::string_view::npos) {
        const std::string_view fragment = url.substr(hash + 1);
        if (fragment.empty()) return false;
        for (char c : fragment) {
            if (!page_char(c)) return false;
        }
    }
    if (path.empty()) return false;
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/", start becomes
    // 2, equal to the size, and the empty last part is refused. For "a", start also becomes 2, but
    // the size is 1 and the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            if (!page_char(c)) return false;
        }
        start = end + 1;
    }
    return true;
}

void Device::set_page_folder(const std::filesystem::path& folder) {
    state().page_folder = folder;
}

namespace {

// The shipped page a page address names, or "" when the folder holds no such file.
std::filesystem::path page_file(std::string_view path) {
    const std::filesystem::path& folder = state().page_folder;
    if (folder.empty()) return {};
    std::error_code ec;
    // Links are resolved in the root as well as in the file, otherwise a page folder reached
    // through a link would never match its own files.
    const std::filesystem::path root = std::filesystem::weakly_canonical(std::filesystem::absolute(folder, ec), ec);
    if (ec) return {};
    const std::filesystem::path file = std::filesystem::weakly_canonical(root / std::filesystem::path(path), ec);
    // A link may not lead the page out of the folder.
    if (ec || !inside(file, root) || !std::filesystem::is_regular_file(file, ec)) return {};
    return file;
}

// The address the opener gets for a shipped page, or "" (with a warning) when there is no such page.
std::string page_url(std::string_view url) {
    const std::string_view path = url.substr(0, url.find('#'));
    if (state().page_folder.empty()) {
        log::warning("Device: no page folder to open \"" + std::string(url) + "\" in");
        return "";
    }
    const std::filesystem::path file = page_file(path);
    if (file.empty()) {
        log::warning("Device: no page \"" + std::string(path) + "\" in " + state().page_folder.string());
        return "";
    }
#ifdef __EMSCRIPTEN__
    // The site carries the same pages beside the game's own page.
    return std::string(url);
#else
    // The path's length is where the fragment starts, so "#credits" is appended with its '#'
    // unencoded; without a fragment nothing is added.
    return file_url(file) + std::string(url.substr(path.size()));
#endif
}

}  // namespace

bool Device::has_page(std::string_view url) {
    return is_page_address(url) && !page_file(url.substr(0, url.find('#'))).empty();
}

bool Device::open_url(std::string_view url) {
    std::string address;
    if (is_openable_url(url)) {
        address = std::string(url);
    } else if (is_page_address(url)) {
        address = page_url(url);
        if (address.empty()) return false;
    } else {
        log::warning("Device: refused to open \"" + printable(url) +
                     "\": only http and https addresses and the game's own pages open");
        return false;
    }
    DeviceState& s = state();
    // Stored before the opener runs, so a failed attempt is still recorded, while a refused
    // address leaves the previous one in place.
    s.last_url = std::move(address);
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

// The reference is to the shared state: its text changes with the next address opened and empties
// on reset, so copy it to keep it.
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
