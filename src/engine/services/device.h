#pragma once
// What the game asks of the device: its language, opening a web address and quitting.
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

    // Opens an http:// or https:// address without spaces or control characters; anything else is
    // refused with a warning. Returns whether the address went to the opener and it succeeded.
    static bool open_url(std::string_view url);
    static bool is_openable_url(std::string_view url);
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

    // Forgets the override, the opener, the last address and a quit request.
    static void reset();
};

}  // namespace engine
