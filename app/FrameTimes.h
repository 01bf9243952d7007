#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace rw {

// The durations of a windowed run's frames, summed up when it ends (`--frames N` in a window, for timing).
class FrameTimes {
public:
    struct Summary {
        double meanMilliseconds = 0.0;
        double medianMilliseconds = 0.0;
        // The nearest-rank 95th percentile: 95 % of the frames took no longer.
        double p95Milliseconds = 0.0;
    };

    void Add(double seconds) { _seconds.push_back(seconds); }
    size_t count() const { return _seconds.size(); }
    // All zero for no frames.
    Summary Summarize() const;
    // "Ran 600 frames in a window: mean 4.12 ms, median 3.98 ms, p95 6.20 ms"
    std::string Line() const;

private:
    std::vector<double> _seconds;
};

}  // namespace rw
