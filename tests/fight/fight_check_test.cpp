// The content check on a broken fight template: the trees the fight walks and the labels it reads as
// whole numbers.
#include <gtest/gtest.h>

#include <string>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/core/context.h"
#include "engine/core/log.h"

namespace {

TEST(FightCheck, ABrokenFightTemplateIsReportedPlaceByPlace) {
    mindrooms::register_game_classes();
    engine::log::set_echo(false);
    const check::Findings findings = check::check_content(MINDROOMS_FIGHT_FIXTURES "/broken");
    struct Expected {
        const char* place;
        const char* message;
    };
    const Expected expected[] = {
        {"object \"BadFight\"", "FightSystem needs a child \"Camera/FightArena/Fighter_1\""},
        {"object \"BadFight/Camera/FightArena/Fighter_2\"", "Fighter needs a child \"FighterHP/LineHP\""},
        {"object \"BadFight/Camera/FightArena/Fighter_2\"", "Fighter needs a child \"FighterAttakPanel\""},
        {"object \"BadFight/Camera/FightArena/PlayerHP/Canvas/TextHP\"", "TextHP reads \"10 of 10\""},
        {"object \"BadFight/Defence\"", "ProtectPanel needs a child \"Sumbol_4\""},
        {"object \"BadFight/Defence/Sumbol_1\"", "label reads \"one\", not a whole number"},
        {"object \"BadFight/Defence/Sumbol_2\"", "needs a TextLabel on the first child of its first child"},
    };
    // All findings are joined up front so that a failure at any row prints the whole list, not
    // just the missing entry.
    std::string all;
    for (const check::Finding& f : findings) all += f.text() + "\n";
    for (const Expected& e : expected) {
        int found = 0;
        // The place must match exactly, while the message only has to contain the expected text,
        // so wording around it may change. The loop counts instead of stopping at the first match,
        // so a finding reported twice fails as well.
        for (const check::Finding& f : findings)
            found += f.place == e.place && f.message.find(e.message) != std::string::npos ? 1 : 0;
        EXPECT_EQ(found, 1) << e.place << ": " << e.message << "\nfindings:\n" << all;
    }
    // The loop proves that each expected finding is there; the equal count rules out extra ones.
    // An eighth finding, for instance, would pass the loop and fail here.
    EXPECT_EQ(findings.size(), std::size(expected)) << all;
    engine::context().reset();
}

}  // namespace
