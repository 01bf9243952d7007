/*
 * Checks that a triangle counter calls its flush callback once the triangles added since the last
 * flush reach a limit, and that the count then starts again from zero whatever the overshoot.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/QueuedTriangles.h"

namespace rw {
namespace {

struct Case {
    const char* name;
    // With 0 nothing is flushed and nothing is counted, so queuedAtEnd is 0 there too.
    int64_t limit;
    std::vector<int64_t> draws;
    // The draws after which a flush came, counted from 1.
    std::vector<int32_t> flushedAfter;
    int64_t queuedAtEnd;
};

TEST(QueuedTrianglesTest, FlushesEachTimeTheDrawsSinceTheLastFlushReachTheLimit) {
    const std::vector<Case> cases{
        {"no limit: a GPU is never flushed", 0, {5000, 90000, 1}, {}, 0},
        {"below the limit", 100, {30, 30, 39}, {}, 99},
        {"reaching it exactly", 100, {60, 40}, {2}, 0},
        {"the count starts again after a flush", 100, {60, 50, 60, 40}, {2, 4}, 0},
        {"one draw larger than the limit flushes once", 100, {350, 10}, {1}, 10},
        {"draws without triangles", 100, {0, 0}, {}, 0},
    };
    for (const Case& c : cases) {
        std::vector<int32_t> flushes;
        int32_t draw = 0;
        QueuedTriangles queued(c.limit, [&flushes, &draw] { flushes.push_back(draw); });
        for (const int64_t triangles : c.draws) {
            // Raised before Add, because the callback records `draw` from inside that call: {60,
            // 50, 60, 40} reaches 110 and then 100, which records 2 and 4.
            ++draw;
            queued.Add(triangles);
        }
        EXPECT_EQ(flushes, c.flushedAfter) << c.name;
        EXPECT_EQ(queued.queued(), c.queuedAtEnd) << c.name;
    }
}

TEST(QueuedTrianglesTest, ALimitSetLaterCountsFromThen) {
    int32_t flushes = 0;
    QueuedTriangles queued(0, [&flushes] { ++flushes; });
    queued.Add(1000);
    queued.SetLimit(100);
    // The count starts from 0 here, so 99 stays one short.
    queued.Add(99);
    EXPECT_EQ(flushes, 0) << "what went by without a limit is not counted against it";
    queued.Add(1);
    EXPECT_EQ(flushes, 1);
}

}  // namespace
}  // namespace rw
