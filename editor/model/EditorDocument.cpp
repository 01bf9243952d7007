/*
 * Opens a file into a document and keeps track of its changes. Opening goes from a normalized
 * asset path to a file on disk, to the format that reads it, to its content, and stops with a
 * message at the first step that fails. Replacing the content goes through Changed, which marks
 * the document dirty and moves the revision on.
 */
#include "editor/model/EditorDocument.h"

#include "editor/model/DocumentFormats.h"
#include "editor/model/LevelDescriptionFile.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/prefab/Prefab.h"

namespace rw {

// The database and the format are kept as plain pointers, so both have to outlive the document.
EditorDocument::EditorDocument(AssetDatabase& assets, std::string assetPath, std::filesystem::path file,
                               DocumentContent content, const DocumentFormat& format)
    : _assets(&assets),
      _assetPath(std::move(assetPath)),
      _file(std::move(file)),
      _content(std::move(content)),
      _format(&format) {}

std::unique_ptr<EditorDocument> EditorDocument::Open(AssetDatabase& assets, const DocumentFormats& formats,
                                                     const std::string& assetPath, std::string& error,
                                                     const std::filesystem::path& file) {
    const std::optional<std::string> normal = AssetDatabase::NormalizePath(assetPath);
    if (!normal) {
        error = assetPath + ": not a path inside the assets folder " + assets.root().string();
        return nullptr;
    }
    // Has to come before FileOf, which then answers this file for the path.
    if (!file.empty()) {
        assets.Mount(*normal, file);
    }
    const std::filesystem::path onDisk = assets.FileOf(*normal);
    const DocumentFormat* format = formats.ForFile(onDisk);
    if (format == nullptr) {
        error = onDisk.string() + ": not a file the editor opens (a prefab or a data asset of the asset menu)";
        return nullptr;
    }
    std::string warnings;
    std::string why;
    std::optional<DocumentContent> content = format->Read(assets, *normal, warnings, why);
    if (!content) {
        error = *normal + ": " + why;
        return nullptr;
    }
    auto document = std::make_unique<EditorDocument>(assets, *normal, onDisk, std::move(*content), *format);
    document->SetLoadWarnings(std::move(warnings));
    return document;
}

void EditorDocument::SetLocation(std::string assetPath, std::filesystem::path file) {
    _assetPath = std::move(assetPath);
    _file = std::move(file);
    // Views that show the path have to refresh, but the content is the same, so the dirty flag is
    // left alone.
    ++_revision;
}

void EditorDocument::ReplaceContent(DocumentContent content) {
    _content = std::move(content);
    Changed();
}

void EditorDocument::Changed() {
    _dirty = true;
    ++_revision;
}

// Defined here because the unique_ptr to LevelDescriptionFile needs the complete type, which the
// header only declares.
EditorDocument::~EditorDocument() = default;

void EditorDocument::SetDescriptionSource(std::unique_ptr<LevelDescriptionFile> source) {
    _descriptionSource = std::move(source);
}

}  // namespace rw
