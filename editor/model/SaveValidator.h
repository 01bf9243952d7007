#pragma once

#include <string>
#include <vector>

namespace rw {

class EditorDocument;
class SceneObject;

// What stands between the editor and a file the game cannot load. Before anything is written the document is put
// into its file's text, read back from that text the way the game reads it, and, for a level, checked for what the
// level manager and the car need. Blocking problems stop the save; warnings go along with it.
class SaveValidator {
public:
    struct Outcome {
        // The file's text, when it could be made.
        std::string text;
        std::vector<std::string> problems;
        std::vector<std::string> warnings;
    };

    // `assetPath` is where the file will be saved (its references resolve as they would there).
    static Outcome Check(const EditorDocument& document, const std::string& assetPath);

    // A level template's own rules: a numeric levelID and a first spline (blocking), and a road from there whose
    // pieces meet joint to joint and that ends at a finish (warnings: a level still being built may stop short).
    static void CheckLevel(const SceneObject& root, Outcome& outcome);
    // Each piece's exit joint on the next piece's entry joint, read in the pose the car meets them in.
    static void CheckJoints(const std::vector<const SceneObject*>& road, Outcome& outcome);
};

}  // namespace rw
