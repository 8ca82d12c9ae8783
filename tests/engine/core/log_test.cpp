// The log's capture on a long run: memory stays bounded, and line numbers, searches and warning counts
// stay right across the dropped lines.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"

namespace {

namespace log = engine::log;

class LogCapture : public testing::Test {
protected:
    void SetUp() override {
        log::set_echo(false);
        log::clear_capture();
    }
    void TearDown() override { log::clear_capture(); }
};

TEST_F(LogCapture, ALongRunKeepsTheLatestLinesUnderTheLimitWithTheirNumbers) {
    const std::size_t total = 3 * log::kCaptureLimit + 7;
    for (std::size_t i = 0; i < total; ++i) {
        if (i % 1000 == 0) log::warning("warning " + std::to_string(i));
        else log::info("line " + std::to_string(i));
    }
    EXPECT_LE(log::captured().size(), log::kCaptureLimit);
    EXPECT_EQ(log::line_count(), total);
    EXPECT_EQ(log::warning_count(), (total + 999) / 1000) << "dropped warnings still count";

    ASSERT_NE(log::line_at(total - 1), nullptr);
    EXPECT_EQ(log::line_at(total - 1)->text, "line " + std::to_string(total - 1));
    EXPECT_EQ(log::line_at(0), nullptr) << "long dropped";
    EXPECT_EQ(log::line_at(total), nullptr) << "not yet written";

    // A search from a number already dropped looks at what is kept, and answers in line numbers.
    std::size_t at = 0;
    ASSERT_TRUE(log::find("line " + std::to_string(total - 2), 5, &at));
    EXPECT_EQ(at, total - 2);
    EXPECT_FALSE(log::find("warning 0", 0)) << "a dropped line is not found";
    EXPECT_FALSE(log::find("line " + std::to_string(total - 2), total - 1)) << "only from the number on";

    log::clear_capture();
    EXPECT_EQ(log::line_count(), 0u);
    EXPECT_EQ(log::warning_count(), 0u);
    log::info("again");
    ASSERT_TRUE(log::find("again", 0, &at));
    EXPECT_EQ(at, 0u);
}

}  // namespace
