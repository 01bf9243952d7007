#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace rw {

class AssetDatabase;
class SceneObject;

// The designer-edit step (Component::ApplyDesignerEdit) that the editor runs when a designer changes a field, run
// over whole trees and files: a mechanism poses its moving parts as its start flags say, for one. The content
// tools run it over every piece and level they write, so what a file stores is what its flags describe.
class DesignerEdit {
public:
    enum class Result : int32_t { Unchanged = 0, Written = 1, Failed = 2 };

    // Every component of `root` and of its descendants, inactive ones too, in the order a copy of the tree
    // creates them: object by object depth-first in sibling order, each object's components in order.
    static void Apply(SceneObject& root);

    // Loads the prefab file at `path` (relative to the database's root) as a fresh copy of its own, applies the
    // step and writes the file back in the canonical layout of PrefabWriter. The file is left alone when its text
    // would not change, and when loading or writing it reported an error: saved, it would lose what could not be
    // read. Why a file failed goes to `error` (the log has the details).
    static Result ApplyToFile(AssetDatabase& assets, std::string_view path, std::string* error = nullptr);
};

}  // namespace rw
