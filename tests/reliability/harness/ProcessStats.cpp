/*
 * Takes a snapshot of a process from its folder under /proc, leaving -1 for a figure it cannot
 * get.
 */
#include "tests/reliability/harness/ProcessStats.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace rw::reliability {

ProcessStats ProcessStats::Of(pid_t pid) {
    ProcessStats stats;
    const std::filesystem::path process = "/proc/" + std::to_string(pid);
    std::ifstream status(process / "status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) {
            stats.residentKilobytes = std::stol(line.substr(6));
        }
    }
    std::error_code error;
    int files = 0;
    // The error code keeps a process that ends during the count from throwing; the partial count
    // is then dropped for -1.
    for (std::filesystem::directory_iterator entry(process / "fd", error), end; !error && entry != end;
         entry.increment(error)) {
        ++files;
    }
    stats.openFiles = error ? -1 : files;
    return stats;
}

}  // namespace rw::reliability
