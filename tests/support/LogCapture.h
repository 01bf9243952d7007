#pragma once

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace rw::test {

// Records every log line written while it lives, and keeps them off standard error.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return _lines; }
    std::vector<std::string> Texts(Log::Level level) const;
    bool Contains(Log::Level level, const std::string& fragment) const;
    void Clear() { _lines.clear(); }

private:
    std::vector<Line> _lines;
    uint64_t _token = 0;
};

}  // namespace rw::test
