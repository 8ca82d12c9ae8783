// The content check's dialogue rules on a small broken fixture: each fault found once, naming the
// dialogue file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_classes.h"
#include "check/content_check.h"
#include "engine/core/context.h"
#include "engine/reflect/registry.h"

namespace {

namespace fs = std::filesystem;

// Puts one finding on each line, for the failure messages and for the search over all findings at
// the end of the test.
std::string joined(const check::Findings& findings) {
    std::string out;
    for (const check::Finding& f : findings) out += f.text() + "\n";
    return out;
}

TEST(DialogueCheck, EachFaultOfTheBrokenFixtureIsFoundOnceWithItsFileAndLine) {
    mindrooms::register_game_classes();
    engine::context().reset();
    // The fixture is read where it lies and is not copied, as this test changes nothing in it.
    const check::Findings findings = check::check_content(fs::path(MINDROOMS_CHECK_FIXTURES) / "dialogue");
    const std::string ann = "StreamingAssets: Dialoge/Day_1/Yard/Ann/";
    const std::string bob = "StreamingAssets: Dialoge/Day_1/Yard/Bob/";
    const std::vector<std::string> expected = {
        ann + "Standart/ru_RU.txt:5: the file ends with a line feed",
        ann + "Standart/ru_RU.txt:5: an empty phrase",
        ann + "Standart/ru_RU.txt:3: a spoken phrase without speaker prefix in a dialogue of 2",
        ann + "Standart/ru_RU.txt:3: \"[q\" is no command",
        ann + "Standart/ru_RU.txt:4: the jump names the branch \"Far\", which has no folder",
        ann + "Standart/en_US.txt:5: the file ends with a line feed",
        ann + "Standart/en_US.txt:5: an empty phrase",
        ann + "Standart/en_US.txt:3: a spoken phrase without speaker prefix in a dialogue of 2",
        ann + "Standart/en_US.txt:3: \"[q\" is no command",
        ann + "Standart/en_US.txt:4: the jump names the branch \"Far\", which has no folder",
        ann + "Standart/en_US.txt:2: the phrase's kind or speaker differs from Dialoge/Day_1/Yard/Ann/"
              "Standart/ru_RU.txt:2",
        "no dialogue file Dialoge/Day_1/Yard/Ann/Later/ru_RU.txt for the branch \"Later\"",
        "no dialogue file Dialoge/Day_1/Yard/Ann/Morning/ru_RU.txt for the branch \"Morning\"",
        "no dialogue file Dialoge/Day_1/Yard/Ann/Morning/en_US.txt for the branch \"Morning\"",
        bob + "Night/en_US.txt: 1 phrases, but Dialoge/Day_1/Yard/Bob/Night/ru_RU.txt has 2",
        "object \"Day_1/Yard/Cat\": component \"Talker\": field \"Talkers\" item 0: names the day \"Day_1\"",
    };
    const std::string all = joined(findings);
    // Counts the findings that contain the fragment: 0 means the fault was missed, 2 means it was
    // reported twice or the fragment is too short to tell two findings apart.
    for (const std::string& e : expected) {
        int seen = 0;
        for (const check::Finding& f : findings) seen += f.text().find(e) != std::string::npos ? 1 : 0;
        EXPECT_EQ(seen, 1) << e << "\nin:\n" << all;
    }
    // The loop above looks only for the listed faults. With 16 entries, a seventeenth finding that
    // nobody listed would pass it and is caught only here.
    EXPECT_EQ(findings.size(), expected.size()) << all;
    // Searches the joined text of all findings, so the name may turn up neither as a place nor
    // inside a message.
    EXPECT_EQ(all.find("Gate"), std::string::npos) << "a talker set to Ignore has no files to check";
}

}  // namespace
