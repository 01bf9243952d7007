#pragma once

#include <cstddef>
#include <vector>

#include "platform/physics/bullet/BodyRecord.h"

namespace rw::bullet {

// Bodies whose solid colliders moved within them during one pass over the moved colliders: each is rebuilt once,
// when the pass ends, instead of once for every collider of it that moved (a bridge's two leaves, say).
//
// A body rebuilt leaves Bullet's lists and joins them again at their end, and Bullet's order of bodies is the order
// their contacts are solved in. So a body is rebuilt at the place of its last push, as it would have been one
// collider at a time, and anything else that would change those lists (a collider rebuilt) flushes first.
class PendingShapes {
public:
    void Push(BodyRecord& body) {
        body.pendingSlot = _bodies.size();
        _bodies.push_back(&body);
    }

    void Flush() {
        for (size_t at = 0; at < _bodies.size(); ++at) {
            BodyRecord& body = *_bodies[at];
            if (body.pendingSlot == at) {
                body.pendingSlot = BodyRecord::NotPending;
                body.RebuildShape();
            }
        }
        _bodies.clear();
    }

    // A body going away while waiting is taken off.
    void Forget(const BodyRecord& body) { std::erase(_bodies, &body); }

private:
    std::vector<BodyRecord*> _bodies;
};

}  // namespace rw::bullet
