#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "editor/model/DocumentContent.h"

namespace rw {

class AssetDatabase;
class DocumentFormat;
class DocumentFormats;
class LevelDescriptionFile;

// One open file: its content, where it lives (the path references use and the file on disk, which may lie outside
// the assets folder), the format it is written in, and whether it changed since it was last saved.
class EditorDocument {
public:
    EditorDocument(AssetDatabase& assets, std::string assetPath, std::filesystem::path file, DocumentContent content,
                   const DocumentFormat& format);
    ~EditorDocument();

    // The file at `assetPath` of the database, or at `file` when given (served under `assetPath`); nullptr with why
    // in `error` when no format reads it or it cannot be loaded.
    static std::unique_ptr<EditorDocument> Open(AssetDatabase& assets, const DocumentFormats& formats,
                                                const std::string& assetPath, std::string& error,
                                                const std::filesystem::path& file = {});

    AssetDatabase& assets() const { return *_assets; }
    // Relative to the assets folder: "levels/Level_08.json".
    const std::string& assetPath() const { return _assetPath; }
    const std::filesystem::path& file() const { return _file; }
    void SetLocation(std::string assetPath, std::filesystem::path file);
    const DocumentFormat& format() const { return *_format; }

    const DocumentContent& content() const { return _content; }
    void ReplaceContent(DocumentContent content);
    bool isPrefab() const { return _content.prefab != nullptr; }

    // What loading reported but survived (bad fields, missing assets), one line each; empty when clean.
    const std::string& loadWarnings() const { return _loadWarnings; }
    void SetLoadWarnings(std::string warnings) { _loadWarnings = std::move(warnings); }

    // The level description the document was opened from and is saved to, or nullptr.
    const LevelDescriptionFile* descriptionSource() const { return _descriptionSource.get(); }
    void SetDescriptionSource(std::unique_ptr<LevelDescriptionFile> source);

    bool dirty() const { return _dirty; }
    void MarkSaved() { _dirty = false; }
    // Counts every change, so views rebuild what they show from the content only when it moved.
    uint64_t revision() const { return _revision; }
    void Changed();

private:
    AssetDatabase* _assets;
    std::string _assetPath;
    std::filesystem::path _file;
    DocumentContent _content;
    const DocumentFormat* _format;
    std::string _loadWarnings;
    std::unique_ptr<LevelDescriptionFile> _descriptionSource;
    bool _dirty = false;
    uint64_t _revision = 0;
};

}  // namespace rw
