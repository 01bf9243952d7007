#pragma once

#include <filesystem>
#include <string>

#include "platform/json/Json.h"

namespace rw {

class Prefab;

// Writes a template back to its file format (Prefab.h). Placed prefabs are written as placements: the source's
// path, the placement's name and transform, and overrides for what differs from the source (those the file had
// first, in their order, then any new ones in tree order). A file this wrote, loaded and written again, gives the
// same bytes.
class PrefabWriter {
public:
    static Json Write(const Prefab& prefab);
    static std::string ToText(const Prefab& prefab);
    static bool Save(const Prefab& prefab, const std::filesystem::path& file, std::string* error = nullptr);
};

}  // namespace rw
