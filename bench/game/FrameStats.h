#pragma once

#include <vector>

namespace rw::bench {

// Mean, median and nearest-rank percentiles of a list of durations in seconds.
class FrameStats {
public:
    explicit FrameStats(std::vector<double> seconds);

    bool empty() const { return _sorted.empty(); }
    double Mean() const;
    double Median() const { return Percentile(50.0); }
    // The smallest duration that `percent` % of the list do not exceed.
    double Percentile(double percent) const;

private:
    std::vector<double> _sorted;
};

}  // namespace rw::bench
