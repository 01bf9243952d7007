/*
 * Tries out a save before it happens: the document is written to text, the text is read back from
 * a scratch file, and a level's road is walked piece by piece. Check runs these steps in order and
 * gathers the findings in one Outcome. Unwritable or unreadable content and missing level basics
 * become problems; faults in the road's shape become warnings. The read-back tests the text, while
 * the road walk looks at the document in memory.
 */
#include "editor/model/SaveValidator.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <set>
#include <system_error>

#include "editor/model/DocumentFormat.h"
#include "editor/model/EditorDocument.h"
#include "editor/model/LogErrorCollector.h"
#include "editor/model/PassingPose.h"
#include "flow/Level.h"
#include "flow/LevelComponent.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/SceneObject.h"
#include "platform/prefab/Prefab.h"

namespace rw {

namespace {

// A file beside nothing the game reads, removed when the check is over.
class ScratchFile {
public:
    // The address tells apart files alive at the same time in this process; the counter tells
    // apart later ones that reuse an address.
    ScratchFile() {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
        _path = folder / ("roadwright-editor-check-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + "-" +
                          std::to_string(++_count) + ".json");
    }
    // The error_code form does not throw from the destructor on a failed removal, and a file that
    // was never written is no error.
    ~ScratchFile() {
        std::error_code error;
        std::filesystem::remove(_path, error);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    static inline uint64_t _count = 0;
    std::filesystem::path _path;
};

// "12" passes; "", "-1" and "1a" do not. The unsigned char parameter matters because isdigit is
// undefined for negative values.
bool IsNumber(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Searches depth first, starting with the object itself, and stops at the first match.
bool HoldsFinish(const SceneObject& object) {
    if (object.CompareTag("Finish")) {
        return true;
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        if (HoldsFinish(*object.Child(i))) {
            return true;
        }
    }
    return false;
}

void ReadBack(const EditorDocument& document, const std::string& assetPath, SaveValidator::Outcome& outcome) {
    // Declared before the database that reads it, so the file is removed only after that database
    // is gone.
    ScratchFile scratch;
    std::string why;
    if (!WriteTextFile(scratch.path(), outcome.text, &why)) {
        outcome.problems.push_back("the file could not be tried out: " + why);
        return;
    }
    // A database of its own, so nothing the editor has loaded stands in for what the file says.
    AssetDatabase fresh(document.assets().root());
    // The asset's own path now leads to the scratch file, so the format reads the new text under
    // the name it will be saved as.
    fresh.Mount(assetPath, scratch.path());
    // Gathers errors as separate lines, so each becomes its own problem. When the read fails
    // outright, only `why` is reported.
    LogErrorCollector errors;
    std::string warnings;
    if (!document.format().Read(fresh, assetPath, warnings, why)) {
        outcome.problems.push_back(why);
        return;
    }
    for (const std::string& error : errors.errors()) {
        outcome.problems.push_back(error);
    }
}

}  // namespace

SaveValidator::Outcome SaveValidator::Check(const EditorDocument& document, const std::string& assetPath) {
    Outcome outcome;
    std::string why;
    std::optional<std::string> text = document.format().Write(document.content(), why);
    if (!text) {
        outcome.problems.push_back(why);
        return outcome;
    }
    // ReadBack takes its input from `outcome.text`, so this must come first. The level check runs
    // even if reading back found problems, so both sets are reported together.
    outcome.text = std::move(*text);
    ReadBack(document, assetPath, outcome);
    if (document.content().prefab) {
        CheckLevel(document.content().prefab->root(), outcome);
    }
    return outcome;
}

void SaveValidator::CheckJoints(const std::vector<const SceneObject*>& road, Outcome& outcome) {
    // Further apart than this, the car would meet a step or a gap where two pieces join.
    constexpr float Tolerance = 0.01f;
    // Compares each piece with the one before it; a road of one piece or none has no pair. A pair
    // with an unreadable joint is skipped without a warning.
    for (size_t i = 1; i < road.size(); ++i) {
        Joint exit;
        Joint entry;
        if (!PassingPose::Exit(*road[i - 1], exit) || !PassingPose::Entry(*road[i], entry)) {
            continue;
        }
        const float gap = Vector3::Distance(exit.point, entry.point);
        if (gap > Tolerance) {
            char distance[32];
            std::snprintf(distance, sizeof distance, "%.2f", gap);
            outcome.warnings.push_back("'" + road[i - 1]->name + "' does not meet '" + road[i]->name +
                                       "': its exit joint is " + distance +
                                       " away from the next piece's entry (place it again from the palette)");
        }
    }
}

// Prefabs without a Level on their root, such as single pieces, pass unchecked. A bad levelID does
// not end the check, but a missing first spline does, as there is no road to walk.
void SaveValidator::CheckLevel(const SceneObject& root, Outcome& outcome) {
    const Level* level = root.GetComponent<Level>();
    if (level == nullptr) {
        return;
    }
    if (!IsNumber(level->levelID)) {
        outcome.problems.push_back("Level.levelID must be the level's number in digits, not '" + level->levelID + "'");
    }
    const Spline* spline = level->GetFirstSpline();
    if (spline == nullptr) {
        outcome.problems.push_back("Level.firstSpline is not set: the car would have no road to start on");
        return;
    }
    const std::vector<LevelComponent*> pieces = root.GetComponentsInChildren<LevelComponent>(true);
    std::set<const Spline*> seen;
    const LevelComponent* last = nullptr;
    std::vector<const SceneObject*> road;
    while (spline != nullptr) {
        // insert reports false for a spline already driven: in A, B, A the third round ends here.
        // The joint and finish checks are then skipped.
        if (!seen.insert(spline).second) {
            outcome.warnings.push_back("the road of nextSpline links comes back to '" + spline->gameObject().Path() +
                                       "' and never ends");
            return;
        }
        const auto owner = std::find_if(pieces.begin(), pieces.end(),
                                        [spline](const LevelComponent* piece) { return piece->GetSpline() == spline; });
        // A spline that no piece owns ends the road, and `last` stays on the piece before it.
        if (owner == pieces.end()) {
            break;
        }
        last = *owner;
        road.push_back(&last->gameObject());
        spline = last->GetNextSpline();
    }
    CheckJoints(road, outcome);
    // `last` is null when no piece owns even the first spline.
    if (last == nullptr || !HoldsFinish(last->gameObject())) {
        outcome.warnings.push_back(
            "the road from Level.firstSpline along the pieces' nextSpline does not end at a "
            "finish piece");
    }
}

}  // namespace rw
