/*
 * Condenses recorded frame durations, kept in seconds, into mean, median and 95th percentile
 * milliseconds, working on a sorted copy so the record itself stays untouched.
 */
#include "app/FrameTimes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace rw {

FrameTimes::Summary FrameTimes::Summarize() const {
    Summary summary;
    // Leaves before the division by the count and the indexing below.
    if (_seconds.empty()) {
        return summary;
    }
    std::vector<double> sorted = _seconds;
    std::sort(sorted.begin(), sorted.end());
    const size_t n = sorted.size();
    summary.meanMilliseconds = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(n) * 1000.0;
    // Five frames give sorted[2]; four give the average of sorted[1] and sorted[2].
    summary.medianMilliseconds = (n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0) * 1000.0;
    // For 30 frames 28.5 rounds up to rank 29, which is sorted[28].
    const auto rank = static_cast<size_t>(std::ceil(0.95 * static_cast<double>(n)));
    summary.p95Milliseconds = sorted[std::clamp<size_t>(rank, 1, n) - 1] * 1000.0;
    return summary;
}

std::string FrameTimes::Line() const {
    const Summary summary = Summarize();
    char text[160];
    std::snprintf(text, sizeof text, "Ran %zu frames in a window: mean %.2f ms, median %.2f ms, p95 %.2f ms", count(),
                  summary.meanMilliseconds, summary.medianMilliseconds, summary.p95Milliseconds);
    return text;
}

}  // namespace rw
