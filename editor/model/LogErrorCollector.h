#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// Keeps the error lines the log receives while it lives: the file readers and writers report bad content there,
// and the editor turns those lines into what it tells the designer.
class LogErrorCollector {
public:
    LogErrorCollector();
    ~LogErrorCollector();
    LogErrorCollector(const LogErrorCollector&) = delete;
    LogErrorCollector& operator=(const LogErrorCollector&) = delete;

    const std::vector<std::string>& errors() const { return _errors; }
    bool empty() const { return _errors.empty(); }

private:
    std::vector<std::string> _errors;
    uint64_t _token = 0;
};

}  // namespace rw
