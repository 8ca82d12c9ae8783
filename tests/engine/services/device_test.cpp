/*
 * Exercises the static Device service: picking a language from locale names and environment
 * variables, opening web addresses and shipped pages, and noting a quit request. Device keeps its
 * state for the whole process, so the fixture resets the context around each test, clears the
 * locale variables and puts them back afterwards. The address tests run tables through open_url
 * and compare its result with the last opened address and with the captured log, so a refusal has
 * to show in all of them. The page test builds real files and a link in the temp directory,
 * because the answer there depends on what exists on disk.
 */
#include "engine/core/context.h"
#include "engine/services/device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"

namespace engine {
namespace {

constexpr const char* kLocaleVariables[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        context().reset();
        for (const char* name : kLocaleVariables) {
            const char* value = std::getenv(name);
            // The value is copied into a string because the pointer from getenv need not stay
            // valid once the environment changes. An unset variable is kept apart from one set to
            // nothing, so TearDown can restore either state exactly.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }
    void TearDown() override {
        context().reset();
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) {
                ::setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
            } else {
                ::unsetenv(kLocaleVariables[i]);
            }
        }
    }
    // Entry i belongs to kLocaleVariables[i]; nullopt means the variable was not set before the
    // test.
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(DeviceTest, LanguageOfLocaleNames) {
    struct Case {
        const char* locale;
        Language language;
    };
    // Only the first language named counts, whatever its case: "ru:en_US" is Russian and "en:ru"
    // English. "rus" shows that starting with "ru" is not enough, while the spelled-out
    // "Russian_Russia.1251" is accepted. Other languages fall back to English.
    for (const Case c : std::vector<Case>{{"ru_RU.UTF-8", Language::russian},
                                          {"ru", Language::russian},
                                          {"RU_ru", Language::russian},
                                          {"ru@latin", Language::russian},
                                          {"ru:en_US", Language::russian},
                                          {"Russian_Russia.1251", Language::russian},
                                          {"en_US.UTF-8", Language::english},
                                          {"de_DE", Language::english},
                                          {"en:ru", Language::english},
                                          {"rw_RW", Language::english},
                                          {"rus", Language::english},
                                          {"C", Language::english},
                                          {"", Language::english}}) {
        EXPECT_EQ(Device::language_of_locale(c.locale), c.language) << c.locale;
    }
}

TEST_F(DeviceTest, FirstSetLocaleVariableDecides) {
    struct Case {
        std::vector<std::pair<const char*, const char*>> env;
        Language language;
    };
    // A variable that is set ends the search even when its language is unsupported: with
    // LC_MESSAGES=de_DE and LANG=ru_RU.UTF-8 the answer is English, not the Russian of LANG. The
    // last two cases show LANGUAGE being asked before LC_ALL and LANG.
    const std::vector<Case> cases = {
        {{}, Language::english},
        {{{"LANG", "ru_RU.UTF-8"}}, Language::russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, Language::english},
        {{{"LC_MESSAGES", "ru_RU"}, {"LC_ALL", "en_GB"}}, Language::english},
        {{{"LC_ALL", "en_GB"}, {"LANGUAGE", "ru"}}, Language::russian},
        // An empty variable counts as unset.
        {{{"LANGUAGE", ""}, {"LANG", "ru_RU"}}, Language::russian},
    };
    for (const Case& c : cases) {
        // The cases share one environment, so a LANGUAGE left by an earlier case would decide the
        // next one.
        for (const char* name : kLocaleVariables) ::unsetenv(name);
        for (const auto& [name, value] : c.env) ::setenv(name, value, 1);
        EXPECT_EQ(Device::device_language(), c.language) << (c.env.empty() ? "none" : c.env.back().second);
    }
}

TEST_F(DeviceTest, OverrideWinsOverTheLocale) {
    ::setenv("LANG", "ru_RU.UTF-8", 1);
    EXPECT_TRUE(Device::set_language_override("en"));
    EXPECT_EQ(Device::device_language(), Language::english);
    EXPECT_TRUE(Device::set_language_override("ru"));
    ::setenv("LANG", "en_US.UTF-8", 1);
    // LANG now says English, so Russian can only come from the override.
    EXPECT_EQ(Device::device_language(), Language::russian);

    // A refused code is named in the log and leaves the earlier override in force.
    EXPECT_FALSE(Device::set_language_override("de"));
    EXPECT_TRUE(log::find("\"de\""));
    EXPECT_EQ(Device::device_language(), Language::russian);

    // This call drops the override, so LANG decides again.
    EXPECT_TRUE(Device::set_language_override(""));
    EXPECT_EQ(Device::device_language(), Language::english);
}

TEST_F(DeviceTest, OnlyPlainWebAddressesOpen) {
    struct Case {
        std::string url;
        bool opens;
    };
    // The scheme may be in upper or lower case, but "//" and a host must follow it. A space or
    // control character refuses the address wherever it stands, while letters outside ASCII pass.
    const std::vector<Case> cases = {
        {"https://example.org/mindrooms", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c&d=%20e#f", true},
        {"hTtP://example.org", true},
        {"https://пример.рф/игра", true},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.org", false},
        {"example.org", false},
        {"https://", false},
        {"https:///path", false},
        {"https:example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nrm -rf", false},
        {"https://example.org/\t", false},
        {"https://example.org/\x7f", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // The checks below expect exactly one log line and no address after a refusal, so nothing
        // of the previous case may remain.
        Device::reset();
        log::clear_capture();
        EXPECT_EQ(Device::open_url(c.url), c.opens) << c.url;
        EXPECT_EQ(Device::last_opened_url(), c.opens ? c.url : "") << c.url;
        // ASSERT, because the next lines index the first entry, which would be out of range in an
        // empty log.
        ASSERT_EQ(log::captured().size(), 1u) << c.url;
        EXPECT_EQ(log::captured()[0].level, c.opens ? log::Level::info : log::Level::warning) << c.url;
        // One address holds a newline; logged raw, it would split the entry in two.
        EXPECT_EQ(log::captured()[0].text.find('\n'), std::string::npos);
    }
}

TEST_F(DeviceTest, InstalledOpenerGetsTheAddress) {
    std::vector<std::string> opened;
    bool succeed = true;
    // The lambda captures by reference, so flipping succeed below changes the answer of the opener
    // already installed.
    Device::set_url_opener([&](const std::string& url) {
        opened.push_back(url);
        return succeed;
    });
    EXPECT_TRUE(Device::open_url("https://example.org"));
    EXPECT_FALSE(Device::open_url("ftp://example.org"));
    succeed = false;
    EXPECT_FALSE(Device::open_url("http://example.org/down"));
    EXPECT_TRUE(log::find("could not open http://example.org/down"));
    // The ftp address was refused before it reached the opener; the http one reached it and failed
    // there.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org", "http://example.org/down"}));
}

// The game's own pages: relative addresses of files in the page folder, opened as file:// addresses.
TEST_F(DeviceTest, ShippedPagesOpenFromThePageFolder) {
    // Process id and test name keep parallel runs apart, and the space in "my content" forces the
    // opened address to be percent-encoded.
    const auto base = std::filesystem::temp_directory_path() /
                      ("mindrooms-pages-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    const auto folder = base / "my content";
    // A run stopped by an ASSERT leaves its folder behind, and process ids come round again.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(folder / "pages");
    std::ofstream(folder / "pages" / "about.html") << "<p>about</p>";
    std::ofstream(base / "secret.html") << "secret";
    // The link lies inside the page folder but leads out of it, so its page must be refused
    // although the file exists.
    std::filesystem::create_symlink(base / "secret.html", folder / "pages" / "away.html");
    Device::set_page_folder(folder);
    const std::string root = "file://" + std::filesystem::canonical(folder).generic_string();
    // Cuts the ten characters of "my content" off the end and appends the encoded form. The rest
    // of the path is taken over as it is, so it must hold nothing that needs escaping.
    const std::string encoded = root.substr(0, root.size() - std::string("my content").size()) + "my%20content";

    struct Case {
        std::string url;
        std::string opened;  // "" when refused
    };
    // A fragment stays on the address but is not part of the file looked up. "./pages/about.html"
    // and "pages//about.html" would name the existing page too, yet only the plain spelling opens.
    const std::vector<Case> cases = {
        {"pages/about.html", encoded + "/pages/about.html"},
        {"pages/about.html#credits", encoded + "/pages/about.html#credits"},
        {"pages/missing.html", ""},
        {"pages/away.html", ""},
        {"pages/../../secret.html", ""},
        {"../secret.html", ""},
        {"./pages/about.html", ""},
        {"pages//about.html", ""},
        {"pages/", ""},
        {"/pages/about.html", ""},
        {"pages/about.html#", ""},
        {"pages/about.html#a b", ""},
        {"pages/about page.html", ""},
        {"pages\\about.html", ""},
        {"C:/pages/about.html", ""},
        {"pages", ""},
    };
    for (const Case& c : cases) {
        log::clear_capture();
        EXPECT_EQ(Device::open_url(c.url), !c.opened.empty()) << c.url;
        // Device is not reset between these cases, since that would forget the page folder; the
        // last address is therefore compared only after a success.
        if (!c.opened.empty()) {
            EXPECT_EQ(Device::last_opened_url(), c.opened) << c.url;
        }
        ASSERT_EQ(log::captured().size(), 1u) << c.url;
        EXPECT_EQ(log::captured()[0].level, c.opened.empty() ? log::Level::warning : log::Level::info) << c.url;
    }
    // The warning names the page and the folder it was looked for in.
    log::clear_capture();
    EXPECT_FALSE(Device::open_url("pages/missing.html"));
    EXPECT_TRUE(log::find("no page \"pages/missing.html\" in " + folder.string()));

    // Without a content folder nothing relative opens, and a reset forgets the folder.
    Device::reset();
    log::clear_capture();
    EXPECT_FALSE(Device::open_url("pages/about.html"));
    EXPECT_TRUE(log::find("no page folder"));
    std::filesystem::remove_all(base);
}

TEST_F(DeviceTest, QuitRequest) {
    EXPECT_FALSE(Device::quit_requested());
    // The call returns and leaves a flag to be polled; Device::reset lowers it.
    Device::request_quit();
    EXPECT_TRUE(Device::quit_requested());
    Device::reset();
    EXPECT_FALSE(Device::quit_requested());
}

}  // namespace
}  // namespace engine
