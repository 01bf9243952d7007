#include "platform/physics/bullet/KeyIndex.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace rw::bullet {
namespace {

// Keys as the pairs make them (two proxy ids side by side), drawn from a small set so that the same keys come and
// go again and again, runs of colliding entries form, and erasing from the middle of a run must keep the rest
// of it reachable.
struct IndexCase {
    const char* name;
    uint32_t ids;
    int operations;
};

class KeyIndexTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(KeyIndexTest, AgreesWithAnOrderedMapThroughAnyMixOfInsertsAndErases) {
    const IndexCase& c = GetParam();
    std::mt19937 random(7);
    std::uniform_int_distribution<uint32_t> id(1, c.ids);
    KeyIndex index;
    std::map<uint64_t, uint32_t> model;
    for (int operation = 0; operation < c.operations; ++operation) {
        const uint64_t key = (static_cast<uint64_t>(id(random)) << 32U) | id(random);
        if (random() % 3 != 0) {
            const auto slot = static_cast<uint32_t>(operation);
            const auto [stored, added] = index.Insert(key, slot);
            const auto [at, modelAdded] = model.try_emplace(key, slot);
            ASSERT_EQ(added, modelAdded) << "operation " << operation;
            ASSERT_EQ(stored, at->second) << "operation " << operation;
        } else {
            ASSERT_EQ(index.Erase(key), model.erase(key) == 1) << "operation " << operation;
        }
        ASSERT_EQ(index.size(), model.size()) << "operation " << operation;
    }
    // Every key the model holds is found with its slot, and nothing else is.
    for (uint32_t a = 1; a <= c.ids; ++a) {
        for (uint32_t b = 1; b <= c.ids; ++b) {
            const uint64_t key = (static_cast<uint64_t>(a) << 32U) | b;
            ASSERT_EQ(index.Contains(key), model.count(key) == 1) << a << "," << b;
            ASSERT_EQ(index.Find(key) != nullptr, model.count(key) == 1) << a << "," << b;
        }
    }
    // A value changed through Find is the one stored from then on.
    for (const auto& [key, slot] : model) {
        uint32_t* value = index.Find(key);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(*value, slot);
        *value = slot + 1;
        EXPECT_EQ(index.Insert(key, UINT32_MAX - 1).first, slot + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeyIndexTest,
                         ::testing::Values(IndexCase{"fewKeysManyTurns", 6, 4000},
                                           IndexCase{"growsPastSeveralTables", 60, 20000}),
                         [](const ::testing::TestParamInfo<IndexCase>& info) { return std::string(info.param.name); });

TEST(KeyIndexEmptyTest, AnswersBeforeAnythingIsStored) {
    KeyIndex index;
    EXPECT_FALSE(index.Contains(42));
    EXPECT_EQ(index.Find(42), nullptr);
    EXPECT_FALSE(index.Erase(42));
    EXPECT_EQ(index.size(), 0U);
}

}  // namespace
}  // namespace rw::bullet
