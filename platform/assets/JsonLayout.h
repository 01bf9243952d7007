#pragma once

#include <string>

#include "platform/json/Json.h"

namespace rw {

// The text layout of every file the tools write: indented by two, members in the order they were set, and every
// value that nests at most two deep and fits its line of 120 columns kept on that line ([0.0, 1.5, 0.0],
// {"ref": "Road/Spline", "component": "Spline"}), except that lists of objects put one entry on each line. A level
// then reads like a level and diffs stay small. The same value always gives the same text.
class JsonLayout {
public:
    static std::string Format(const Json& value);
};

}  // namespace rw
