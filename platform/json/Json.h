#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rw {

// The JSON value type of the whole program. Member order is kept as written, so a file loaded and saved again
// reads the same and stored texts keep the order the game wrote them in.
using Json = nlohmann::ordered_json;

// Parsing and file reading that never throw: on failure they return nothing and say why in `error`
// ("line 3, column 7: unexpected '}'").
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error = nullptr);
// Compact text: no spaces, members in order.
std::string ToCompactText(const Json& value);
// Indented text for files people read and diff.
std::string ToPrettyText(const Json& value);
bool WriteTextFile(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

}  // namespace rw
