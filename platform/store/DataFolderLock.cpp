#include "platform/store/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace rw {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

// The process number the holder wrote, or empty when the file says none.
std::string HolderOf(int descriptor) {
    std::array<char, 32> text{};
    const ssize_t size = pread(descriptor, text.data(), text.size() - 1, 0);
    if (size <= 0) {
        return {};
    }
    std::string holder(text.data(), static_cast<size_t>(size));
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) {
        holder.pop_back();
    }
    return holder.find_first_not_of("0123456789") == std::string::npos ? holder : std::string();
}

void WriteHolder(int descriptor) {
    const std::string text = std::to_string(getpid()) + "\n";
    if (ftruncate(descriptor, 0) == 0) {
        // Only for the message of a game turned away; the lock holds without it.
        [[maybe_unused]] const ssize_t written = pwrite(descriptor, text.data(), text.size(), 0);
    }
}

}  // namespace

std::unique_ptr<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error) {
    const std::filesystem::path file = folder / FileName;
    int descriptor = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        // A read-only folder: a lock file left there earlier can still be locked, so a game that can write there
        // is still kept from writing under this one's feet.
        descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0) {
            return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
        }
    }
    if (descriptor < 0) {
        Log::Warning("Cannot make the lock file " + Quoted(file) + " (" + std::strerror(errno) +
                     "); a second copy of the game on this folder would go unnoticed.");
        return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        const int reason = errno;
        const std::string holder = HolderOf(descriptor);
        close(descriptor);
        if (reason != EWOULDBLOCK) {
            Log::Warning("Cannot lock " + Quoted(file) + " (" + std::strerror(reason) +
                         "); a second copy of the game on this folder would go unnoticed.");
            return std::unique_ptr<DataFolderLock>(new DataFolderLock(-1));
        }
        error = "another copy of the game" + (holder.empty() ? std::string() : " (process " + holder + ")") +
                " is playing from the data folder " + Quoted(folder) +
                "; two at once would overwrite each other's progress. Close that one first, or give this one a "
                "folder of its own with --data-dir DIR";
        return nullptr;
    }
    WriteHolder(descriptor);
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(descriptor));
}

DataFolderLock::~DataFolderLock() {
    if (_descriptor >= 0) {
        close(_descriptor);
    }
}

}  // namespace rw
