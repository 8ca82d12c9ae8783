// Reading play scripts: steps, quoting, comments, and the messages for lines that cannot be read.
#include <gtest/gtest.h>

#include "app/play_script.h"

namespace {

TEST(PlayScript, ReadsStepsQuotesAndComments) {
    mindrooms::ParsedScript s = mindrooms::parse_play_script(
        "# a comment\n"
        "\n"
        "tap Day_1/Room/Bed   # tap the bed\n"
        "wait_log \"PosInMap обновлён и равен \" 5\r\n"
        "expect_field tag:Player Character HP 10\n"
        "note \"say \\\"hi\\\"\"\n",
        "walk.play");
    ASSERT_TRUE(s.error.empty()) << s.error;
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].line, 3);
    EXPECT_EQ(s.steps[0].verb, "tap");
    EXPECT_EQ(s.steps[0].args, (std::vector<std::string>{"Day_1/Room/Bed"}));
    EXPECT_EQ(s.steps[1].args, (std::vector<std::string>{"PosInMap обновлён и равен ", "5"}));
    EXPECT_EQ(s.steps[2].args.size(), 4u);
    EXPECT_EQ(s.steps[3].args, (std::vector<std::string>{"say \"hi\""}));
}

TEST(PlayScript, LinesThatCannotBeReadNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"tap A\nfly away\n", "s.play:2: unknown step \"fly\""},
        {"tap\n", "s.play:1: \"tap\" takes 1 arguments"},
        {"wait 1 2\n", "s.play:1: \"wait\" takes 1 arguments"},
        {"release 1 2 3\n", "s.play:1: \"release\" takes 0 to 2 arguments"},
        {"note \"open\n", "s.play:1: a quote is not closed"},
    };
    for (const Case& c : cases) {
        mindrooms::ParsedScript s = mindrooms::parse_play_script(c.text, "s.play");
        EXPECT_EQ(s.error, c.message) << c.text;
    }
}

TEST(PlayScript, AMissingFileIsAnError) {
    mindrooms::ParsedScript s = mindrooms::load_play_script("/nonexistent/x.play");
    EXPECT_EQ(s.error, "/nonexistent/x.play: cannot read the play script");
}

}  // namespace
