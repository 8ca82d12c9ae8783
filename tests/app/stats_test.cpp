// The frame statistics of --stats: median, p99 and maximum of each row, from the frames added.
#include "app/stats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mindrooms::FrameStatistics;

engine::FrameStepTimes steps_with(int step, double us) {
    engine::FrameStepTimes t{};
    t[static_cast<std::size_t>(step)] = us;
    return t;
}

TEST(FrameStatistics, MedianP99AndMaximumOfEachRow) {
    FrameStatistics stats;
    // 1 .. 1000 µs in the frame hooks, a steady 0.25 µs of collection, one slow submission.
    for (int i = 1; i <= 1000; ++i)
        stats.add_frame(steps_with(static_cast<int>(engine::FrameStep::frame_hooks), i), 0.25, i == 1000 ? 900.0 : 2.0);
    EXPECT_EQ(stats.frames(), 1000u);
    struct Case {
        int row;
        double median, p99, max;
    };
    const Case cases[] = {
        {static_cast<int>(engine::FrameStep::frame_hooks), 500, 990, 1000},
        {static_cast<int>(engine::FrameStep::time), 0, 0, 0},
        {FrameStatistics::collection_row, 0.25, 0.25, 0.25},
        {FrameStatistics::submission_row, 2, 2, 900},
        // The whole frame is the sum of its parts, frame by frame.
        {FrameStatistics::whole_frame_row, 502.25, 992.25, 1900.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FrameStatistics::row_name(c.row));
        const FrameStatistics::Summary s = stats.summary(c.row);
        EXPECT_NEAR(s.median_us, c.median, c.median * 0.01);
        EXPECT_NEAR(s.p99_us, c.p99, c.p99 * 0.01);
        EXPECT_DOUBLE_EQ(s.max_us, c.max);
    }
}

TEST(FrameStatistics, AFrameOutsideTheScaleIsStillCountedAndItsMaximumKept) {
    FrameStatistics stats;
    stats.add_frame(steps_with(0, 5e8), 0, 0);  // ten minutes stuck in one frame
    stats.add_frame(steps_with(0, -1), 0, 0);   // a clock that went back
    EXPECT_EQ(stats.frames(), 2u);
    EXPECT_DOUBLE_EQ(stats.summary(0).max_us, 5e8);
    EXPECT_EQ(stats.summary(0).median_us, 0);
}

TEST(FrameStatistics, TheReportNamesEveryRow) {
    FrameStatistics stats;
    EXPECT_EQ(stats.report(), "frame statistics: no frame ran\n");
    stats.add_frame(steps_with(0, 1.5), 3, 4);
    const std::string report = stats.report();
    EXPECT_NE(report.find("frame statistics: 1 frame,"), std::string::npos) << report;
    for (int row = 0; row < FrameStatistics::row_count; ++row)
        EXPECT_NE(report.find(FrameStatistics::row_name(row)), std::string::npos) << FrameStatistics::row_name(row);
    EXPECT_NE(report.find("8.50"), std::string::npos) << "the whole frame\n" << report;
}

}  // namespace
