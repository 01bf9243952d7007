/*
 * Runs every component's designer-edit step over an object tree, either in memory or on a prefab
 * file. For a file, the path is normalized, the prefab loaded, the step applied, and the result
 * turned to text and compared with what is on disk before anything is written. Loading and writing
 * out are each watched through the log, so an error that still yields a result stops the run with
 * the file untouched.
 */
#include "platform/prefab/DesignerEdit.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

#include "platform/assets/AssetDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/json/Json.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabWriter.h"

namespace rw {

namespace {

// Counts the errors logged while it lives and keeps the first.
class ErrorWatch {
public:
    ErrorWatch()
        : _token(Log::AddObserver([this](Log::Level level, std::string_view text) {
              // The count is tested before it goes up, so only the first error's text is kept:
              // after three errors count() is 3 and first() is still the earliest.
              if (level == Log::Level::Error && _count++ == 0) {
                  _first = std::string(text);
              }
          })) {}
    ~ErrorWatch() { Log::RemoveObserver(_token); }
    ErrorWatch(const ErrorWatch&) = delete;
    ErrorWatch& operator=(const ErrorWatch&) = delete;

    int32_t count() const { return _count; }
    const std::string& first() const { return _first; }

private:
    int32_t _count = 0;
    std::string _first;
    // Declared last so that the count and text are already built when the constructor registers
    // the observer that writes to them.
    uint64_t _token;
};

std::optional<std::string> ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

DesignerEdit::Result Fail(std::string* error, std::string why) {
    if (error != nullptr) {
        *error = std::move(why);
    }
    return DesignerEdit::Result::Failed;
}

}  // namespace

void DesignerEdit::Apply(SceneObject& root) {
    // By index: a designer step may add to what it walks.
    for (size_t i = 0; i < root.Components().size(); ++i) {
        root.Components()[i]->ApplyDesignerEdit();
    }
    for (size_t i = 0; i < root.ChildCount(); ++i) {
        Apply(*root.Child(i));
    }
}

DesignerEdit::Result DesignerEdit::ApplyToFile(AssetDatabase& assets, std::string_view path, std::string* error) {
    const std::optional<std::string> normal = AssetDatabase::NormalizePath(path);
    if (!normal) {
        return Fail(error, std::string(path) + ": not a path inside the assets folder " + assets.root().string());
    }
    std::shared_ptr<Prefab> prefab;
    {
        // This watch ends with its block, before Apply runs, so errors logged by the designer
        // steps themselves are not counted and do not stop the write.
        ErrorWatch watch;
        std::string why;
        prefab = assets.LoadUnshared<Prefab>(*normal, &why);
        if (prefab == nullptr) {
            return Fail(error, *normal + ": " + why);
        }
        if (watch.count() > 0) {
            return Fail(error, *normal + ": " + std::to_string(watch.count()) +
                                   " error(s) while loading, left unchanged (first: " + watch.first() + ")");
        }
    }
    Apply(prefab->root());

    std::string text;
    {
        ErrorWatch watch;
        text = PrefabWriter::ToText(*prefab);
        if (watch.count() > 0) {
            return Fail(error, *normal + ": " + std::to_string(watch.count()) +
                                   " error(s) while writing, left unchanged (first: " + watch.first() + ")");
        }
    }
    const std::filesystem::path file = assets.root() / *normal;
    // A file that cannot be read gives nullopt, which equals no string, so it goes on to the
    // write. The read is binary, so a difference in line endings alone also counts as a change.
    if (ReadText(file) == text) {
        return Result::Unchanged;
    }
    std::string why;
    if (!WriteTextFile(file, text, &why)) {
        return Fail(error, *normal + ": " + why);
    }
    return Result::Written;
}

}  // namespace rw
