/*
 * Checks that writes made while a KeyValueStore::Transaction is alive reach the file together or
 * not at all, also when transactions are nested or moved. SetUp commits Level 4 and then adds an
 * observer that records keys in `heard`. The tests compare the open store with OnDisk, which reads
 * the file through a second connection: it must show the old entries until the outermost
 * transaction ends, and afterwards either all the new ones or none.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/store/KeyValueStore.h"
#include "tests/platform/store/KeyValueStoreFixture.h"

namespace rw {
namespace {

using namespace test::kvstore;
using Value = KeyValueStore::Value;
using Entries = std::map<std::string, Value>;

class KeyValueStoreTransactionTest : public KeyValueStoreFixture {
protected:
    void SetUp() override {
        KeyValueStoreFixture::SetUp();
        store = OpenStore();
        // Written before the observer is added, so `heard` starts empty.
        store->SetInt("Level", 4);
        token = store->AddWriteObserver([this](std::string_view key, const Value&) { heard.emplace_back(key); });
    }
    void TearDown() override {
        // The store must let go of its file before the base class removes the folder.
        store.reset();
        KeyValueStoreFixture::TearDown();
    }

    // What a second connection to the file reads: what a kill at this moment would leave.
    Entries OnDisk() const { return OpenStore()->Entries(); }

    std::unique_ptr<KeyValueStore> store;
    std::vector<std::string> heard;
    uint64_t token = 0;
};

TEST_F(KeyValueStoreTransactionTest, WritesLandTogetherWhenTheOutermostEnds) {
    {
        KeyValueStore::Transaction reward(*store);
        EXPECT_TRUE(store->SetInt("Level", store->GetInt("Level") + 1));
        EXPECT_EQ(store->GetInt("Level"), 5) << "reads inside see the transaction's own writes";
        {
            KeyValueStore::Transaction inner(*store);
            EXPECT_TRUE(store->SetInt("Coin", 50));
            // The inner commit succeeds but puts nothing on disk: the check after the next write
            // still finds only Level 4.
            EXPECT_TRUE(inner.Commit());
        }
        EXPECT_TRUE(store->SetInt("Keys", 1));
        EXPECT_EQ(OnDisk(), (Entries{{"Level", 4}})) << "nothing is on disk before the outermost ends";
        EXPECT_TRUE(heard.empty()) << "observers hear only of committed writes";
    }
    EXPECT_EQ(OnDisk(), (Entries{{"Coin", 50}, {"Keys", 1}, {"Level", 5}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Level", "Coin", "Keys"}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeyValueStoreTransactionTest, OneFailedWriteKeepsNoneOfTheOthers) {
    bool committed = true;
    {
        KeyValueStore::Transaction reward(*store);
        store->SetInt("Level", 5);
        EXPECT_FALSE(store->SetFloat("Bonus", std::nanf(""))) << "NaN is refused";
        store->SetInt("Coin", 50);
        // One refused write is enough to make this false; Level, written before it, and Coin,
        // written after it, are both dropped.
        committed = reward.Commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_EQ(store->Entries(), (Entries{{"Level", 4}}));
    EXPECT_EQ(OnDisk(), (Entries{{"Level", 4}}));
    EXPECT_TRUE(heard.empty());
    ASSERT_EQ(log.Texts(Log::Level::Error).size(), 1u) << "the failed write says why; the rollback is silent";
    // The store goes on working afterwards.
    EXPECT_TRUE(store->SetInt("Level", 6));
    EXPECT_EQ(OnDisk(), (Entries{{"Level", 6}}));
}

TEST_F(KeyValueStoreTransactionTest, AFailureInAnInnerTransactionUndoesTheOuterOne) {
    // Both start as true, so the false expected below can only come from Commit.
    bool outer = true;
    bool inner = true;
    {
        KeyValueStore::Transaction purchase(*store);
        store->SetInt("Coin", 50);
        {
            KeyValueStore::Transaction paint(*store);
            store->SetFloat("Paint", std::nanf(""));
            // The inner transaction reports the failure at once, and the outer one then fails too,
            // although its own write of Coin was valid.
            inner = paint.Commit();
        }
        outer = purchase.Commit();
    }
    EXPECT_FALSE(inner);
    EXPECT_FALSE(outer);
    EXPECT_EQ(OnDisk(), (Entries{{"Level", 4}}));
}

TEST_F(KeyValueStoreTransactionTest, AMovedTransactionCommitsOnce) {
    std::optional<KeyValueStore::Transaction> kept;
    {
        KeyValueStore::Transaction made(*store);
        store->SetInt("Keys", 2);
        // The new guard outlives this block, while the emptied one is destroyed at its end.
        kept.emplace(std::move(made));
    }
    EXPECT_EQ(OnDisk(), (Entries{{"Level", 4}})) << "the moved-from guard commits nothing";
    // Destroying the guard without calling Commit commits the writes, just as leaving the scope
    // does in the other tests.
    kept.reset();
    EXPECT_EQ(OnDisk(), (Entries{{"Keys", 2}, {"Level", 4}}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(KeyValueStoreTransactionTest, DeletesBelongToTheTransactionToo) {
    {
        KeyValueStore::Transaction reset(*store);
        store->DeleteAll();
        store->SetInt("Level", 1);
        // The deletion is held back like any write, so another connection still reads the old
        // Level.
        EXPECT_EQ(OnDisk(), (Entries{{"Level", 4}}));
    }
    EXPECT_EQ(OnDisk(), (Entries{{"Level", 1}}));
    EXPECT_EQ(heard, (std::vector<std::string>{"Level", "Level"})) << "the deletion, then the new value";
}

}  // namespace
}  // namespace rw
