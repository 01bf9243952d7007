/*
 * Pins down the two ways DataFolderLock::Take can fall short. A null result with an error means
 * that the folder is taken and the game must not go on; an object whose held() is false means that
 * no lock could be made and the game goes on with only a warning.
 */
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

    // Both takes come from this one process, so the message names the test's own id, and a lock
    // that conflicts only between processes would fail here.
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

TEST_F(DataFolderLockTest, AFolderWhereNoLockCanBeMadeDoesNotStopTheGame) {
    std::string error;
    // This folder is never created, which is why making a file in it fails.
    std::unique_ptr<DataFolderLock> lock = DataFolderLock::Take(folder / "missing", error);
    ASSERT_NE(lock, nullptr);
    EXPECT_FALSE(lock->held());
    EXPECT_EQ(error, "");
    ASSERT_EQ(log.Texts(Log::Level::Warning).size(), 1u);
    EXPECT_EQ(log.Texts(Log::Level::Warning)[0],
              "Cannot make the lock file '" + (folder / "missing" / "roadwright.lock").string() +
                  "' (No such file or directory); a second copy of the game on this folder would go unnoticed.");
}

}  // namespace
}  // namespace rw
