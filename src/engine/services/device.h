#pragma once
// What the game asks of the device: its language, opening a web address and quitting.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The game speaks only these two; every language but Russian plays in English.
enum class Language { russian, english };

class Device {
public:
    // The override when one is set, else the OS locale: the first non-empty of LANGUAGE, LC_ALL,
    // LC_MESSAGES and LANG.
    static Language device_language();
    // Reads a locale name such as "ru_RU.UTF-8", "ru:en" (a LANGUAGE list) or "Russian_Russia.1251".
    static Language language_of_locale(std::string_view locale);
    // "ru" or "en" (for the --lang flag); "" clears the override. Anything else is refused with a warning.
    static bool set_language_override(std::string_view code);
    static void clear_language_override();

    // Opens an http:// or https:// address without spaces or control characters, or a page shipped
    // with the game: a relative address such as "pages/about.html#credits" naming a file in the page
    // folder. Natively that page opens as a file:// address; in the browser build the address stays
    // relative, so it resolves against the game's own web page. Anything else is refused with a
    // warning. Returns whether the address went to the opener and it succeeded.
    static bool open_url(std::string_view url);
    static bool is_openable_url(std::string_view url);
    // Plain forward-slash names of letters, digits, '.', '_' and '-' (no "." or ".." part, no scheme),
    // with an optional "#fragment" of the same letters.
    static bool is_page_address(std::string_view url);
    // Set by the content loader: the content folder.
    static void set_page_folder(const std::filesystem::path& folder);
    // A page address whose file lies in the page folder (what open_url would open).
    static bool has_page(std::string_view url);
    // The app installs the system's opener; the default one only logs and records the address.
    using UrlOpener = std::function<bool(const std::string& url)>;
    static void set_url_opener(UrlOpener opener);
    // The last address handed to an opener; "" when none.
    static const std::string& last_opened_url();

    // Asks the main loop to end after the current frame.
    static void request_quit();
    static bool quit_requested();
    // A restarted game runs again.
    static void clear_quit_request();

    // Forgets the override, the opener, the page folder, the last address and a quit request.
    static void reset();
};

}  // namespace engine
