#pragma once

#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace rw {

// Small conversions between JSON numbers and the program's values, shared by every reader and writer.
class JsonValue {
public:
    // The number as a float field holds it, written with the fewest digits that read back the same float:
    // 0.1f is written 0.1, not 0.10000000149011612.
    static Json FromFloat(float value);
    // Nothing for a value that is not a number or lies past the range of a float (1e39).
    static std::optional<float> ToFloat(const Json& value);
    static std::optional<double> ToDouble(const Json& value);
    // Integers, and floats with no fraction (3.0), within the range of the target type.
    static std::optional<int64_t> ToInt64(const Json& value);
    static std::optional<int32_t> ToInt32(const Json& value);
    // The value as messages quote it after "got": `"fast"`, `3.5`, `an object`, `a list of 2`, `null`.
    static std::string Describe(const Json& value);
    // "expected <what>, got <value>".
    static std::string Expected(std::string_view what, const Json& got);
    // The same for values made of floats, saying so when a number was only too large for one.
    static std::string ExpectedFloats(std::string_view what, const Json& got);
};

}  // namespace rw
