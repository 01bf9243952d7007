#pragma once

#include <cstdint>
#include <functional>

namespace rw {

// Mesa's CPU rasterizer bins a whole frame before it draws any of it, a few hundred bytes for every triangle, so a
// busy level's frame holds tens of megabytes of binned triangles at once. Handed the frame in parts of `limit`
// triangles (the flush given here), it shades each part while the next is binned and reuses the memory. A GPU gets
// no limit: on a phone's tiler a flush in the middle of a frame stores and reloads every tile.
class QueuedTriangles {
public:
    using Flush = std::function<void()>;

    // `limit` 0: never flushes.
    QueuedTriangles(int64_t limit, Flush flush);

    void SetLimit(int64_t limit) { _limit = limit; }
    int64_t limit() const { return _limit; }
    // Counts a draw's triangles; flushes once the count since the last flush reaches the limit.
    void Add(int64_t triangles);
    // Since the last flush.
    int64_t queued() const { return _queued; }

private:
    int64_t _limit;
    Flush _flush;
    int64_t _queued = 0;
};

}  // namespace rw
