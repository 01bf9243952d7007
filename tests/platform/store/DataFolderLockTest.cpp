#include "platform/store/DataFolderLock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/platform/store/KeyValueStoreFixture.h"

namespace rw {
namespace {

using namespace test::kvstore;

class DataFolderLockTest : public KeyValueStoreFixture {};

TEST_F(DataFolderLockTest, ASecondTakerIsTurnedAwayUntilTheFirstLetsGo) {
    std::string error;
    std::unique_ptr<DataFolderLock> first = DataFolderLock::Take(folder, error);
    ASSERT_NE(first, nullptr) << error;

    std::unique_ptr<DataFolderLock> second = DataFolderLock::Take(folder, error);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(error, "another copy of the game (process " + std::to_string(getpid()) +
                         ") is playing from the data folder '" + folder.string() +
                         "'; two at once would overwrite each other's progress. Close that one first, or give this "
                         "one a folder of its own with --data-dir DIR");

    first.reset();
    error.clear();
    EXPECT_NE(DataFolderLock::Take(folder, error), nullptr) << error;
}

TEST_F(DataFolderLockTest, AFolderWhereNoFileCanBeMadeIsReportedAsSuch) {
    std::string error;
    EXPECT_EQ(DataFolderLock::Take(folder / "missing", error), nullptr);
    EXPECT_TRUE(error.starts_with("cannot make the lock file '" + (folder / "missing" / "roadwright.lock").string()))
        << error;
}

}  // namespace
}  // namespace rw
