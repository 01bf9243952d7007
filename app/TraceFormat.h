#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/store/KeyValueStore.h"

namespace rw {

// How trace lines are written: one JSON value on one line, with a space after every colon and comma
// (`{"frame": 61, "state": "Game"}`), so a trace reads and diffs like the examples the team writes by hand.
class TraceFormat {
public:
    static std::string Line(const Json& value);
    // The shortest decimal that reads back as the same float (0.1f is 0.1, not 0.10000000149011612).
    static Json Number(float value);
    // A whole time scale reads as 1 or 0, as people write it; anything else keeps its fraction.
    static Json TimeScale(float scale);
    // A settings value as it appears in a trace; null for "no value".
    static Json Value(const KeyValueStore::Value& value);
};

}  // namespace rw
