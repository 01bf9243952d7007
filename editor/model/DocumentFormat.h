#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "editor/model/DocumentContent.h"
#include "platform/json/Json.h"

namespace rw {

class AssetDatabase;

// One kind of file the editor opens and saves. The editor works on templates and data assets whatever the file
// looks like on disk; a format turns its files into that content and back. Another way of writing levels comes in
// as one more format.
class DocumentFormat {
public:
    virtual ~DocumentFormat() = default;

    // Shown in messages: "prefab", "data asset".
    virtual std::string_view name() const = 0;
    // Whether this format reads `file`; `json` is its content when it parses as JSON, else nullptr.
    virtual bool Reads(const std::filesystem::path& file, const Json* json) const = 0;
    // The content of the file at `assetPath` (which the database maps to a file), as a fresh copy of its own;
    // nullopt with why in `error`. Problems that still let it load go to `warnings`.
    virtual std::optional<DocumentContent> Read(AssetDatabase& assets, const std::string& assetPath,
                                                std::string& warnings, std::string& error) const = 0;
    // The file's text; nullopt with why in `error` when the content cannot be written whole.
    virtual std::optional<std::string> Write(const DocumentContent& content, std::string& error) const = 0;
};

}  // namespace rw
