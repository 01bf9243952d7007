/*
 * Sorts the durations once when constructed, so that each percentile is a single lookup; an empty
 * list gives 0 for the mean and the percentiles.
 */
#include "bench/game/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace rw::bench {

FrameStats::FrameStats(std::vector<double> seconds) : _sorted(std::move(seconds)) {
    std::sort(_sorted.begin(), _sorted.end());
}

double FrameStats::Mean() const {
    if (_sorted.empty()) {
        return 0.0;
    }
    return std::accumulate(_sorted.begin(), _sorted.end(), 0.0) / static_cast<double>(_sorted.size());
}

double FrameStats::Percentile(double percent) const {
    if (_sorted.empty()) {
        return 0.0;
    }
    // Ranks count from 1 and round up: of 21 values the median is rank 11, index 10. The clamp
    // keeps 0 percent on the smallest value.
    const auto rank = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(_sorted.size())));
    return _sorted[std::clamp<size_t>(rank, 1, _sorted.size()) - 1];
}

}  // namespace rw::bench
