/*
 * Subscribes to the log on construction, copying error lines into _errors, and unsubscribes by
 * token before the captured `this` dies.
 */
#include "editor/model/LogErrorCollector.h"

#include "platform/core/Log.h"

namespace rw {

LogErrorCollector::LogErrorCollector()
    : _token(Log::AddObserver([this](Log::Level level, std::string_view text) {
          if (level == Log::Level::Error) {
              _errors.emplace_back(text);
          }
      })) {}

LogErrorCollector::~LogErrorCollector() {
    Log::RemoveObserver(_token);
}

}  // namespace rw
