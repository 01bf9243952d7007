#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

class AssetDatabase;
class SceneObject;

// Reading reflected values from a JSON file: it knows where in the file the reader is, reports what is wrong
// there, and resolves references. The prefab and asset readers derive from it to say what a path means.
class ReadContext {
public:
    // `file` names the source in every message (an asset path such as "levels/Level_01.json").
    explicit ReadContext(std::string file);
    virtual ~ReadContext() = default;
    ReadContext(const ReadContext&) = delete;
    ReadContext& operator=(const ReadContext&) = delete;

    // Keeps one step on the JSON path while it lives.
    class [[nodiscard]] Scope {
    public:
        Scope(ReadContext& context, size_t restoreLength) : _context(&context), _restoreLength(restoreLength) {}
        Scope(Scope&& other) noexcept : _context(other._context), _restoreLength(other._restoreLength) {
            other._context = nullptr;
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        Scope& operator=(Scope&&) = delete;
        ~Scope();

    private:
        ReadContext* _context;
        size_t _restoreLength;
    };
    Scope Enter(std::string_view member);
    Scope Enter(size_t index);
    // Resumes at a place recorded earlier with pointer(): readers that make a second pass over a file.
    Scope EnterPointer(std::string_view recordedPointer);

    const std::string& file() const { return _file; }
    // The pointer as it is built ("" at the top), for EnterPointer.
    const std::string& pointer() const { return _pointer; }
    // The JSON pointer of the value being read: "/children/2/components/1/speed", or "/" at the top.
    std::string Pointer() const;
    // One error line: "levels/Level_01.json: /children/2/components/1/speed: expected a number, got "fast"".
    void Error(std::string_view message);
    size_t errorCount() const { return _errorCount; }

    // Texts written by other versions of the game (a saved vehicle list) may carry members this version does not
    // know; they are skipped without a report.
    void SetIgnoreUnknownFields(bool ignore) { _ignoreUnknownFields = ignore; }
    bool ignoresUnknownFields() const { return _ignoreUnknownFields; }

    // The object a reference path leads to, relative to the tree being read; nullptr when there is none (the
    // caller reports it). The base knows no objects.
    virtual SceneObject* ResolveObject(std::string_view path);
    // Where asset references load from; nullptr when the file may hold none.
    virtual AssetDatabase* assets() { return nullptr; }

private:
    std::string _file;
    std::string _pointer;
    size_t _errorCount = 0;
    bool _ignoreUnknownFields = false;
};

}  // namespace rw
