#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "editor/model/EditResult.h"
#include "editor/model/LevelAssembler.h"

namespace rw {

class AssetDatabase;
class DocumentEditor;
class DocumentFormats;
class EditorDocument;

// A level opened from its description (assets/levels/src/Level_NN.txt): the assembler makes a work file of it
// that the editor opens, and saving writes the description back from the model and assembles the level file
// beside src/ (assets/levels/Level_NN.json) from it, so the two never disagree. Nothing is written unless both
// the description and the level come out whole.
class LevelDescriptionFile {
public:
    LevelDescriptionFile(std::filesystem::path description, LevelAssembler assembler, std::filesystem::path workFolder);

    static bool IsDescription(const std::filesystem::path& file) { return file.extension() == ".txt"; }

    // The assembled level, served as "levels/Level_NN.json", with this description as its source; nullptr with
    // why in `error`.
    static std::unique_ptr<EditorDocument> Open(AssetDatabase& assets, const DocumentFormats& formats,
                                                const std::filesystem::path& description, LevelAssembler assembler,
                                                const std::filesystem::path& workFolder, std::string& error);

    EditResult Save(DocumentEditor& editor) const;

    const std::filesystem::path& description() const { return _description; }
    // Where the campaign keeps the level a description makes: beside the src/ folder it lies in.
    std::filesystem::path levelFile() const;
    std::string assetPath() const;

private:
    std::string name() const { return _description.stem().string(); }

    std::filesystem::path _description;
    LevelAssembler _assembler;
    std::filesystem::path _workFolder;
};

}  // namespace rw
