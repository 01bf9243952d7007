/*
 * Puts a scenario step into the words that messages use for it, choosing the members to print by
 * the step's kind.
 */
#include "app/Scenario.h"

#include <charconv>

#include "platform/core/FloatText.h"

namespace rw {

namespace {

// The text is built from the range up to `end`, so no terminator is needed; a failed conversion
// shows as "?".
std::string Seconds(float seconds) {
    char buffer[32];
    auto [end, failure] = FloatText::ToChars(buffer, buffer + sizeof buffer, seconds);
    return failure == std::errc() ? std::string(buffer, end) : std::string("?");
}

}  // namespace

std::string ScenarioStep::Describe() const {
    switch (kind) {
        case Kind::Wait:
            return "wait " + Seconds(seconds);
        case Kind::Tap:
            return "tap \"" + tap.Text() + "\"";
        case Kind::Key:
            return "key \"" + std::string(KeyInput::Name(key)) + "\"";
        case Kind::Until:
            return "until \"" + eventName + "\" (timeout " + Seconds(seconds) + ")";
        case Kind::Network:
            return std::string("network \"") + (on ? "online" : "offline") + "\"";
        case Kind::Bot:
            return std::string("bot ") + (on ? "true" : "false");
    }
    // Reached only by a value outside the enumeration, as each named kind returns above.
    return "?";
}

}  // namespace rw
