#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace rw {

// Keeps a second copy of the game off the data folder this one plays from. Two games on one store would each
// write their own progress over the other's, so the second is turned away at the start instead.
//
// The lock is an advisory lock on the file "roadwright.lock" in the folder, held for the life of this object and
// dropped by the system when the process ends however it ends, a kill included. The file itself stays; it holds
// the number of the process that last took it, for the message of the next one turned away.
class DataFolderLock {
public:
    static constexpr const char* FileName = "roadwright.lock";

    // The lock, or nullptr with a message for the player in `error` when another process holds it. A folder where
    // no lock file can be made gives a lock that holds nothing (held() is false): a game that cannot write there
    // cannot save there either, so it cannot overwrite another's progress, and the settings store says why. Any
    // other reason the lock cannot be taken is a warning in the log.
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);

    bool held() const { return _descriptor >= 0; }

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor = -1;
};

}  // namespace rw
