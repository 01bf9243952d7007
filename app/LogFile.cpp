/*
 * Copies the diagnostic log into a file of bounded size. Open makes the object, opens its stream
 * and then registers an observer, through which the log's messages reach Write until the
 * destructor removes it. Write stamps a line, rotates the file when the line would not fit, and
 * flushes. The stream and the running byte count belong together: both change under the mutex once
 * the observer is registered.
 */
#include "app/LogFile.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace rw {

namespace {

std::string TimeStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Milliseconds since the epoch, reduced to the part within the second: 1234567 gives 567.
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::array<char, 40> text{};
    const size_t size = std::strftime(text.data(), text.size(), "%Y-%m-%d %H:%M:%S", &local);
    std::array<char, 8> fraction{};
    std::snprintf(fraction.data(), fraction.size(), ".%03d", static_cast<int>(milliseconds));
    return std::string(text.data(), size) + fraction.data();
}

}  // namespace

std::filesystem::path LogFile::PreviousFile(const std::filesystem::path& file) {
    std::filesystem::path previous = file;
    // += joins the text to the name itself, where /= would make ".1" an entry inside a directory.
    previous += ".1";
    return previous;
}

LogFile::LogFile(std::filesystem::path file) : _file(std::move(file)) {}

std::unique_ptr<LogFile> LogFile::Open(const std::filesystem::path& file) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<LogFile> log(new LogFile(file));
    if (!log->OpenForAppending()) {
        return nullptr;
    }
    // The observer keeps this bare pointer; it stays good when the unique_ptr is moved, as the
    // object itself does not move.
    LogFile* target = log.get();
    log->_observerToken =
        Log::AddObserver([target](Log::Level level, std::string_view text) { target->Write(level, text); });
    return log;
}

LogFile::~LogFile() {
    Log::RemoveObserver(_observerToken);
}

bool LogFile::OpenForAppending() {
    std::error_code error;
    // With an error code passed, a file that does not exist yet gives an error instead of an
    // exception, and counts as empty.
    const uintmax_t size = std::filesystem::file_size(_file, error);
    _size = error ? 0 : size;
    _stream.open(_file, std::ios::app | std::ios::binary);
    return _stream.is_open();
}

void LogFile::Write(Log::Level level, std::string_view text) {
    std::string line = TimeStamp() + " [" + std::string(Log::LevelName(level)) + "] ";
    line += text;
    line += '\n';
    std::lock_guard lock(_mutex);
    // A line that ends exactly at MaxBytes (524288) still fits: at 524200 bytes, 88 more are
    // written and 89 rotate first. An empty file is not rotated, so a single line longer than the
    // limit is still written whole.
    if (_size > 0 && _size + line.size() > MaxBytes) {
        Rotate();
    }
    if (!_stream.is_open()) {
        return;
    }
    _stream << line;
    _stream.flush();
    _size += line.size();
}

void LogFile::Rotate() {
    // Closing first writes out what is buffered and lets go of the file before it is renamed.
    _stream.close();
    std::error_code error;
    std::filesystem::rename(_file, PreviousFile(_file), error);
    // A file that cannot be renamed is started afresh rather than left to grow.
    if (error) {
        std::filesystem::remove(_file, error);
    }
    _size = 0;
    _stream.open(_file, std::ios::trunc | std::ios::binary);
}

}  // namespace rw
