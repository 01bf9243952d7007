#pragma once

#include <memory>

namespace rw {

class AssetSource;
class Prefab;

// Builds a template from a prefab file (the format is described in Prefab.h). Bad content is reported one line
// per problem, naming the file, the JSON path and what was expected, and the rest of the file still loads: an
// unknown component is left out, a bad value keeps the field's default, a reference that leads nowhere is empty,
// a placed prefab that cannot be loaded (or that includes the file itself) stays an empty placeholder that saving
// keeps.
class PrefabReader {
public:
    // nullptr only when the file cannot be used at all: missing, not JSON, or not an object.
    static std::shared_ptr<Prefab> Read(AssetSource& source);
};

}  // namespace rw
