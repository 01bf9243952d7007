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

// Objects and lists inside each other deeper than this are refused before parsing: every reader walks a document
// recursively, and a file nested fifty thousand deep would overflow its stack. Content files stay far below.
constexpr int MaxJsonDepth = 100;

// Parsing and file reading that never throw: on failure they return nothing and say why in `error`
// ("line 3, column 7: unexpected '}'"). A folder given as a file is said to be one.
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr);
std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error = nullptr);
// Compact text: no spaces, members in order.
std::string ToCompactText(const Json& value);
// Indented text for files people read and diff.
std::string ToPrettyText(const Json& value);
bool WriteTextFile(const std::filesystem::path& file, std::string_view text, std::string* error = nullptr);

}  // namespace rw
