#pragma once
// --stats: the CPU time of every frame, by step of the frame order and for drawing, summed up at exit
// as median, p99 and maximum. Kept as fine histograms, so an evening of play costs a fixed ~100 KB.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/frame.h"

namespace mindrooms {

class FrameStatistics {
public:
    // The rows: the frame steps, then drawing collection and submission, then the whole frame.
    static constexpr int collection_row = engine::frame_step_count;
    static constexpr int submission_row = collection_row + 1;
    static constexpr int whole_frame_row = submission_row + 1;
    static constexpr int row_count = whole_frame_row + 1;
    static const char* row_name(int row);

    FrameStatistics();
    // One frame; times in microseconds.
    void add_frame(const engine::FrameStepTimes& steps, double collection_us, double submission_us);

    struct Summary {
        double median_us = 0, p99_us = 0, max_us = 0;
    };
    // Median and p99 within 1% of the exact figures; the maximum exact.
    Summary summary(int row) const;
    std::uint64_t frames() const { return frames_; }
    // The table printed at exit.
    std::string report() const;

private:
    void add(int row, double us);
    double percentile(int row, double fraction) const;

    std::uint64_t frames_ = 0;
    std::array<std::vector<std::uint32_t>, row_count> buckets_;
    std::array<double, row_count> max_{};
};

// Switches the frame's step timing on and starts the process-wide statistics.
void start_frame_statistics();
// The process-wide statistics; null unless started.
FrameStatistics* frame_statistics();
// Prints the report of the process-wide statistics, if started.
void print_frame_statistics(std::FILE* out);

}  // namespace mindrooms
