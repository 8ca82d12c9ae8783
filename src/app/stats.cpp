/*
 * Gathers frame times into one histogram per row and reads median, p99 and maximum back from them.
 * add_frame() puts one figure into each row through add(), and bucket_of() picks the bucket;
 * percentile() later walks the counts and turns a bucket back into a time with middle_of(). The
 * free functions at the end manage a single process-wide instance, which exists only after
 * start_frame_statistics().
 */
#include "app/stats.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace mindrooms {

namespace {

// Buckets 1% wide from 1 ns up to about 100 s; a figure is read at its bucket's geometric middle.
constexpr double bucket_ratio = 1.01;
constexpr double smallest_ns = 1.0;
const double log_ratio = std::log(bucket_ratio);
constexpr std::size_t bucket_count = 2600;

std::size_t bucket_of(double us) {
    const double ns = us * 1000.0;
    if (!(ns > smallest_ns)) return 0;  // also a NaN
    // Bucket b covers 1.01^(b-1) to 1.01^b ns. For 1 us, ln(1000) / ln(1.01) is about 694.2, so it
    // goes to bucket 695, whose middle reads back as about 1.003 us.
    const double index = std::floor(std::log(ns / smallest_ns) / log_ratio) + 1;
    // Longer times all share the last bucket; their true size survives only in max_.
    return std::min(bucket_count - 1, static_cast<std::size_t>(index));
}

double middle_of(std::size_t bucket) {
    if (bucket == 0) return 0;
    return smallest_ns * std::pow(bucket_ratio, static_cast<double>(bucket) - 0.5) / 1000.0;
}

std::unique_ptr<FrameStatistics>& current() {
    static std::unique_ptr<FrameStatistics> statistics;
    return statistics;
}

}  // namespace

const char* FrameStatistics::row_name(int row) {
    if (row < engine::frame_step_count) return engine::frame_step_name(static_cast<engine::FrameStep>(row));
    if (row == collection_row) return "drawing collection";
    if (row == submission_row) return "drawing submission";
    return "whole frame";
}

FrameStatistics::FrameStatistics() {
    // Sized once here, so add() can index with whatever bucket_of() returns.
    for (auto& rows : buckets_) rows.assign(bucket_count, 0);
}

void FrameStatistics::add(int row, double us) {
    ++buckets_[static_cast<std::size_t>(row)][bucket_of(us)];
    double& max = max_[static_cast<std::size_t>(row)];
    max = std::max(max, us);
}

void FrameStatistics::add_frame(const engine::FrameStepTimes& steps, double collection_us,
                                double submission_us) {
    ++frames_;
    // The whole frame gets its own histogram, because percentiles of the separate rows do not add
    // up to the percentile of their sum.
    double whole = collection_us + submission_us;
    for (int i = 0; i < engine::frame_step_count; ++i) {
        add(i, steps[static_cast<std::size_t>(i)]);
        whole += steps[static_cast<std::size_t>(i)];
    }
    add(collection_row, collection_us);
    add(submission_row, submission_us);
    add(whole_frame_row, whole);
}

// The nearest-rank percentile: the smallest figure that at least `fraction` of the frames reach.
double FrameStatistics::percentile(int row, double fraction) const {
    if (frames_ == 0) return 0;
    // With 10 frames the median is the 5th smallest figure and p99 the 10th, as 9.9 rounds up. The
    // lower bound of 1 keeps a fraction of 0 from matching an empty first bucket.
    const auto rank =
        std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(frames_))));
    const auto& counts = buckets_[static_cast<std::size_t>(row)];
    std::uint64_t seen = 0;
    for (std::size_t b = 0; b < counts.size(); ++b) {
        seen += counts[b];
        // A bucket's middle can lie above the largest time seen: a single 1 us frame would read
        // 1.003, and the cap brings it back to 1.
        if (seen >= rank) return std::min(middle_of(b), max_[static_cast<std::size_t>(row)]);
    }
    return max_[static_cast<std::size_t>(row)];
}

FrameStatistics::Summary FrameStatistics::summary(int row) const {
    return {percentile(row, 0.5), percentile(row, 0.99), max_[static_cast<std::size_t>(row)]};
}

std::string FrameStatistics::report() const {
    if (frames_ == 0) return "frame statistics: no frame ran\n";
    std::string out = "frame statistics: " + std::to_string(frames_) +
                      (frames_ == 1 ? " frame" : " frames") + ", CPU time in microseconds\n";
    char line[128];
    std::snprintf(line, sizeof line, "%-22s %10s %10s %10s\n", "step", "median", "p99", "max");
    out += line;
    for (int row = 0; row < row_count; ++row) {
        const Summary s = summary(row);
        std::snprintf(line, sizeof line, "%-22s %10.2f %10.2f %10.2f\n", row_name(row), s.median_us, s.p99_us,
                      s.max_us);
        out += line;
    }
    return out;
}

void start_frame_statistics() {
    // Starting again discards the earlier figures, and pointers obtained from frame_statistics()
    // before then dangle.
    current() = std::make_unique<FrameStatistics>();
    engine::set_frame_step_timing(true);
}

FrameStatistics* frame_statistics() {
    return current().get();
}

void print_frame_statistics(std::FILE* out) {
    if (const FrameStatistics* statistics = frame_statistics()) std::fputs(statistics->report().c_str(), out);
}

}  // namespace mindrooms
