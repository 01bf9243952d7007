/*
 * Reads, writes and prints JSON, reporting failures of reading and writing through a return value
 * and an optional error text. ReadJsonFile loads the whole file and hands it to ParseJson, which
 * scans the nesting depth before the recursive work starts. WriteTextFile takes text that is
 * already made, such as that of ToPrettyText, and puts it in place with a rename.
 */
#include "platform/json/Json.h"

#include <fstream>
#include <sstream>

namespace rw {

namespace {
std::string DescribeParseError(std::string_view text, size_t byteOffset, const std::string& what) {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i + 1 < byteOffset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    // nlohmann's message repeats its own prefix; keep only the reason.
    std::string reason = what;
    if (const size_t colon = reason.rfind(": "); colon != std::string::npos) {
        reason = reason.substr(colon + 2);
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

// The place where nesting first passes MaxJsonDepth, or npos. Brackets inside strings do not count.
size_t TooDeepAt(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                // Skips the escaped character, so an escaped quote does not end the string and the
                // brackets after it stay uncounted.
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 100, the hundredth open bracket passes and the index of the next one
            // inside it is returned.
            if (++depth > MaxJsonDepth) {
                return i;
            }
        } else if (c == ']' || c == '}') {
            // Kinds are not matched and depth may fall below zero; the parser refuses such text at
            // the stray bracket.
            --depth;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error) {
    // The index found counts from 0, hence the at + 1 for DescribeParseError.
    if (const size_t at = TooDeepAt(text); at != std::string_view::npos) {
        if (error != nullptr) {
            *error = DescribeParseError(text, at + 1,
                                        "objects and lists nested deeper than " + std::to_string(MaxJsonDepth) +
                                            " levels, the most a file may have");
        }
        return std::nullopt;
    }
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& failure) {
        if (error != nullptr) {
            *error = DescribeParseError(text, failure.byte, failure.what());
        }
    } catch (const std::exception& failure) {
        if (error != nullptr) {
            *error = failure.what();
        }
    }
    return std::nullopt;
}

std::optional<Json> ReadJsonFile(const std::filesystem::path& file, std::string* error) {
    std::error_code folderError;
    // Asked first because some platforms open a folder as a stream and fail only on reading. A
    // missing path is not a folder and goes on to the open error below.
    if (std::filesystem::is_directory(file, folderError)) {
        if (error != nullptr) {
            *error = "is a folder, not a file";
        }
        return std::nullopt;
    }
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        if (error != nullptr) {
            *error = "cannot open the file";
        }
        return std::nullopt;
    }
    std::ostringstream contents;
    // An empty file inserts nothing and only sets the fail bit of contents; ParseJson then reports
    // the empty text as an error.
    contents << stream.rdbuf();
    return ParseJson(contents.str(), error);
}

std::string ToCompactText(const Json& value) {
    // An indent of -1 keeps everything on one line. With the replace handler, invalid UTF-8 in a
    // string becomes the replacement character, where the default handler would throw.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string ToPrettyText(const Json& value) {
    return value.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool WriteTextFile(const std::filesystem::path& file, std::string_view text, std::string* error) {
    // Written beside and renamed over, so a crash mid-write never leaves half a file where a whole one was.
    std::filesystem::path temporary = file;
    // The same folder keeps the rename within one file system: "a.json" is written as
    // "a.json.writing".
    temporary += ".writing";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        if (!stream) {
            if (error != nullptr) {
                *error = "cannot write the file";
            }
            return false;
        }
        stream.write(text.data(), static_cast<std::streamsize>(text.size()));
        // Pushes buffered bytes out now, so a full disk shows in the check below and not in the
        // destructor, which reports nothing.
        stream.flush();
        if (!stream) {
            if (error != nullptr) {
                *error = "writing the file failed";
            }
            return false;
        }
    }
    // The block above has closed the stream by now; Windows does not rename a file that is still
    // open.
    std::error_code renameError;
    std::filesystem::rename(temporary, file, renameError);
    if (renameError) {
        if (error != nullptr) {
            *error = "cannot replace the file: " + renameError.message();
        }
        // The message was copied above, so renameError can be reused; a failure to remove is
        // ignored.
        std::filesystem::remove(temporary, renameError);
        return false;
    }
    return true;
}

}  // namespace rw
