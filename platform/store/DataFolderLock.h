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

    // The lock, or nullptr with a message for the player in `error`: another process holds it, or the lock file
    // cannot be made (then the message says why; a game that cannot even make a file there cannot save there
    // either).
    static std::unique_ptr<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error);

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int descriptor) : _descriptor(descriptor) {}

    int _descriptor = -1;
};

}  // namespace rw
