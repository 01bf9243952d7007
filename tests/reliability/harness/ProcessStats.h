#pragma once

#include <sys/types.h>

namespace rw::reliability {

// What the system says about a running process: resident memory and open files.
struct ProcessStats {
    long residentKilobytes = -1;
    int openFiles = -1;

    static ProcessStats Of(pid_t pid);
};

}  // namespace rw::reliability
