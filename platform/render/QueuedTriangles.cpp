/*
 * Add keeps a running count and calls the flush on reaching the limit.
 */
#include "platform/render/QueuedTriangles.h"

#include <utility>

namespace rw {

QueuedTriangles::QueuedTriangles(int64_t limit, Flush flush) : _limit(limit), _flush(std::move(flush)) {}

void QueuedTriangles::Add(int64_t triangles) {
    if (_limit <= 0) {
        return;
    }
    _queued += triangles;
    if (_queued < _limit) {
        return;
    }
    // Reset to zero without carrying the excess: at a limit of 100, draws of 90 and 30 flush once
    // and leave 0.
    _queued = 0;
    if (_flush) {
        _flush();
    }
}

}  // namespace rw
