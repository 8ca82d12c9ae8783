// The content check's localisation rules on a small fixture: the untranslated placeholder in a label,
// a wording or a dialogue line, a label or picture missing one language, each found once with its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/core/context.h"

namespace {

namespace fs = std::filesystem;

TEST(LocalisationCheck, PlaceholdersAndMissingLanguagesAreFoundWithTheirPlace) {
    mindrooms::register_game_classes();
    engine::context().reset();
    const check::Findings findings = check::check_content(fs::path(MINDROOMS_CHECK_FIXTURES) / "localisation");
    std::string all;
    for (const check::Finding& f : findings) all += f.text() + "\n";
    const std::string dialogue = "StreamingAssets: Dialoge/Day_1/Yard/Nobody/Standart/";
    // The fragments give object, component and field, so the two languages of "Poster" count as
    // two separate findings. "Plate" is given by its object alone, which means that a second
    // finding of whatever kind on it would raise its count to 2 and fail.
    const std::vector<std::string> expected = {
        "object \"Title\": component \"TextLocalisation\": field \"En\": the placeholder \"Text in localization\"",
        "object \"Caption\": component \"TextLocalisation\": field \"Ru\": no wording",
        "object \"Note\": component \"TextLabel\": field \"text\": the placeholder \"Text in localization\"",
        "object \"Plate\"",
        "object \"Poster\": component \"GraphicLocalisation\": field \"Ru\": no picture",
        "object \"Poster\": component \"GraphicLocalisation\": field \"En\": no picture",
        dialogue + "en_US.txt:2: the placeholder",
        dialogue + "ru_RU.txt:3: the placeholder",
    };
    // Each fragment has to match one finding, neither none nor two.
    for (const std::string& e : expected) {
        int seen = 0;
        for (const check::Finding& f : findings) seen += f.text().find(e) != std::string::npos ? 1 : 0;
        EXPECT_EQ(seen, 1) << e << "\nin:\n" << all;
    }
    // Eight fragments stand for eight findings; a fault reported beyond them shows up only in this
    // count.
    EXPECT_EQ(findings.size(), expected.size()) << all;
    // The quotes are part of the search, so only the whole quoted name counts and not a longer
    // word that contains it.
    EXPECT_EQ(all.find("\"Fine\""), std::string::npos) << "a label with both wordings never shows its scene text";
    // "Caption" lacks only its Russian wording, so the rule must report the one empty field and
    // leave the filled one alone.
    EXPECT_EQ(all.find("\"Caption\": component \"TextLocalisation\": field \"En\""), std::string::npos) << all;
}

}  // namespace
