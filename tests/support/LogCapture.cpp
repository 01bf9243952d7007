/*
 * Listens to the process-wide log for the life of one object: each line is copied into a list as
 * it is written, and the queries scan that list by level, oldest first.
 */
#include "tests/support/LogCapture.h"

namespace rw::test {

LogCapture::LogCapture() {
    Log::SetStandardErrorEnabled(false);
    _token = Log::AddObserver([this](Log::Level level, std::string_view text) {
        _lines.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The observer holds this object's address, so it has to go before _lines is destroyed.
    Log::RemoveObserver(_token);
    Log::SetStandardErrorEnabled(true);
}

std::vector<std::string> LogCapture::Texts(Log::Level level) const {
    std::vector<std::string> texts;
    for (const Line& line : _lines) {
        if (line.level == level) {
            texts.push_back(line.text);
        }
    }
    return texts;
}

bool LogCapture::Contains(Log::Level level, const std::string& fragment) const {
    for (const Line& line : _lines) {
        if (line.level == level && line.text.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace rw::test
