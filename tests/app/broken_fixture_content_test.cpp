// Broken fixture content: the game does not start, the message names the file, the object and the field
// or event, and no behaviour has run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_session.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/key_value_store.h"
#include "fixture_classes.h"

namespace {

// Each case copies the good fixture content, damages one spot by a text replacement and expects
// creation to fail with exactly the given message.
TEST(BrokenFixtureContent, StopsBeforeAnyHookWithTheFileObjectAndField) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;
        // Must match the file's text byte for byte; only its first occurrence is replaced.
        const char* from;
        const char* to;
        const char* message;
    };
    // In turn: a value of the wrong type, a field name the class lacks, a class name whose last
    // letter is a Cyrillic one that looks like the Latin "e", and an event that no behaviour
    // declares. The last edit is made in the clip file, yet the message names the template whose
    // Animator plays it.
    const Case cases[] = {
        {"scene.json", R"({"class": "Tappable"})", R"({"class": "Tappable", "fields": {"count": "x"}})",
         "/scene.json: object \"Fixture/Button\": component \"Tappable\": field \"count\": expected a whole "
         "number"},
        {"scene.json", R"({"class": "Walker", "fields": {"speed": 2,)",
         R"({"class": "Walker", "fields": {"pace": 2,)",
         "/scene.json: object \"Fixture/Walker\": component \"Walker\": field \"pace\": unknown field of "
         "Walker"},
        {"scene.json", R"({"class": "Zone"})", R"({"class": "Zonе"})",
         "/scene.json: object \"Fixture/Zone\": component \"Zonе\": unknown class"},
        {"animation/spark.clip.json", "a_Ping", "a_Pong",
         "/templates/Spark.json: object \"Spark\": Animator on Spark: controller \"spark\", clip \"spark\", "
         "event "
         "\"a_Pong\" at 0.1 s: no behaviour on the object declares it"},
    };
    fixture::register_fixture_classes();
    engine::log::set_echo(false);
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("mindrooms-broken-" + std::to_string(::getpid()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh copy per case, so the damage of one case does not reach the next.
        fs::remove_all(dir);
        fs::copy(FIXTURE_CONTENT, dir, fs::copy_options::recursive);
        std::ifstream in(dir / c.file);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        const std::size_t at = text.find(c.from);
        // Without this stop, replace() would throw on a position of npos.
        ASSERT_NE(at, std::string::npos) << "the fixture changed";
        text.replace(at, std::string(c.from).size(), c.to);
        std::ofstream(dir / c.file, std::ios::trunc) << text;

        engine::context().reset();
        mindrooms::SessionOptions options;
        options.content = dir;
        options.headless = true;
        std::string error;
        EXPECT_EQ(mindrooms::GameSession::create(options, &error), nullptr);
        // Messages start with the content folder, so the expected text is the folder followed by
        // the case's "/file: ..." part.
        EXPECT_EQ(error, dir.generic_string() + c.message);
        // Every fixture behaviour logs its first hook; none may have run.
        for (const char* hook : {"start ", "created ", "dice "})
            EXPECT_FALSE(engine::log::find(hook)) << hook;
    }
    fs::remove_all(dir);
    engine::context().reset();
}

}  // namespace
