#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventTrace.h"

namespace rw::test {

// Records the name (and argument, "Name:Arg") of every class-wide event raised while it lives.
class EventRecorder {
public:
    EventRecorder() {
        EventTrace::SetObserver([this](std::string_view name, const std::optional<std::string>& arg) {
            raised.push_back(arg ? std::string(name) + ":" + *arg : std::string(name));
        });
    }
    ~EventRecorder() { EventTrace::ClearObserver(); }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    // Only the events whose names start with `prefix` ("LevelManager.").
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& name : raised) {
            if (name.rfind(prefix, 0) == 0) {
                found.push_back(name);
            }
        }
        return found;
    }

    std::vector<std::string> raised;
};

}  // namespace rw::test
