/*
 * Opens a level through its description and saves it back the same way. Opening assembles a work
 * file and attaches the description to the document; saving has the writer turn the model into
 * text, assembles that text in the work folder, and copies both results over the campaign's files.
 * The document's location and saved mark change only after both copies have succeeded, so a
 * refused save leaves the document counted as it was.
 */
#include "editor/model/LevelDescriptionFile.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "editor/model/DocumentEditor.h"
#include "editor/model/EditorDocument.h"
#include "editor/model/LevelDescriptionWriter.h"
#include "platform/assets/AssetDatabase.h"

namespace rw {

namespace {

// A file that cannot be read gives an empty text, which the writer treats as a description without
// earlier comments or lines.
std::string TextOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

// The error_code overload reports failure without throwing; `why` is set only when the copy fails.
bool CopyOver(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    std::error_code error;
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
    if (error) {
        why = "cannot write " + to.string() + ": " + error.message();
    }
    return !error;
}

}  // namespace

LevelDescriptionFile::LevelDescriptionFile(std::filesystem::path description, LevelAssembler assembler,
                                           std::filesystem::path workFolder)
    : _description(std::move(description)), _assembler(std::move(assembler)), _workFolder(std::move(workFolder)) {}

// For levels/src/Level_03.txt this is levels/Level_03.json; a description outside a src folder
// gets its level right beside it.
std::filesystem::path LevelDescriptionFile::levelFile() const {
    const std::filesystem::path folder = _description.parent_path();
    const std::filesystem::path levels = folder.filename() == "src" ? folder.parent_path() : folder;
    return levels / (name() + ".json");
}

// The path the asset database knows the level by, not a place on disk: the folder is fixed,
// wherever the description lies.
std::string LevelDescriptionFile::assetPath() const {
    return "levels/" + name() + ".json";
}

std::unique_ptr<EditorDocument> LevelDescriptionFile::Open(AssetDatabase& assets, const DocumentFormats& formats,
                                                           const std::filesystem::path& description,
                                                           LevelAssembler assembler,
                                                           const std::filesystem::path& workFolder,
                                                           std::string& error) {
    // `assembler` is moved from here on, so the call below goes through the copy that `source`
    // holds.
    auto source = std::make_unique<LevelDescriptionFile>(description, std::move(assembler), workFolder);
    std::error_code made;
    std::filesystem::create_directories(workFolder, made);
    const std::filesystem::path work = workFolder / (source->name() + ".json");
    const EditResult assembled = source->_assembler.Assemble(description, work);
    if (!assembled.ok) {
        error = assembled.message;
        return nullptr;
    }
    std::unique_ptr<EditorDocument> document = EditorDocument::Open(assets, formats, source->assetPath(), error, work);
    if (document != nullptr) {
        // The document takes ownership, so the description source lives on with it and is dropped
        // when opening failed.
        document->SetDescriptionSource(std::move(source));
    }
    return document;
}

EditResult LevelDescriptionFile::Save(DocumentEditor& editor) const {
    // The old text must be read before anything is copied over it: its comments and unchanged
    // lines go into the new one.
    const LevelDescriptionWriter::Outcome written = LevelDescriptionWriter::Write(editor, TextOf(_description));
    if (!written.problems.empty()) {
        std::string message = "Not saved: " + _description.filename().string() + " cannot say what the level holds:";
        for (const std::string& problem : written.problems) {
            message += "\n- " + problem;
        }
        return EditResult::Refused(message);
    }
    // Both are made in the work folder first, so a level the assembler refuses leaves the campaign untouched.
    std::error_code made;
    // The result is not looked at here; without the folder, writing the text below fails and the
    // save is refused there.
    std::filesystem::create_directories(_workFolder, made);
    const std::filesystem::path text = _workFolder / (name() + ".txt");
    // The extra ".saved" keeps this apart from the work file that Open assembled under the plain
    // name.
    const std::filesystem::path level = _workFolder / (name() + ".saved.json");
    if (!WriteText(text, written.text)) {
        return EditResult::Refused("Not saved: cannot write " + text.string());
    }
    const EditResult assembled = _assembler.Assemble(text, level);
    if (!assembled.ok) {
        return EditResult::Refused("Not saved: " + assembled.message);
    }
    std::string why;
    // The order matters: the level is copied only when the description went through, and `why`
    // names the copy that failed.
    if (!CopyOver(text, _description, why) || !CopyOver(level, levelFile(), why)) {
        return EditResult::Refused("Not saved: " + why);
    }
    EditorDocument& document = editor.document();
    // The asset path is pointed from the work file to the campaign's level file, so later loads
    // and the document's own location agree with what was saved.
    document.assets().Mount(assetPath(), levelFile());
    document.SetLocation(assetPath(), levelFile());
    document.MarkSaved();
    std::string note = "Saved " + _description.string() + " and assembled " + levelFile().string();
    if (written.hasProps) {
        note +=
            "; the props beside the road are laid again by the assembler, so props placed or moved by hand are "
            "not kept";
    }
    return EditResult::Done(note);
}

}  // namespace rw
