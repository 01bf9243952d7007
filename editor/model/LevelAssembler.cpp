/*
 * Turns one level description into a level file by running the Python script under the
 * repository's tools folder as a shell command, and hands the outcome back as an EditResult. The
 * object holds two paths and nothing else, so each call stands on its own.
 */
#include "editor/model/LevelAssembler.h"

#include <utility>

#include "editor/model/ShellCommand.h"

namespace rw {

LevelAssembler::LevelAssembler(std::filesystem::path repository, std::filesystem::path designerEdit)
    : _repository(std::move(repository)), _designerEdit(std::move(designerEdit)) {}

EditResult LevelAssembler::Assemble(const std::filesystem::path& description, const std::filesystem::path& out) const {
    const std::filesystem::path script = _repository / "tools" / "assemble_level.py";
    // Each path is quoted on its own, so a folder name with a space stays one argument.
    const ShellCommand::Run run =
        ShellCommand::Execute("python3 " + ShellCommand::Quoted(script) + " " + ShellCommand::Quoted(description) +
                              " " + ShellCommand::Quoted(out) + " --tool " + ShellCommand::Quoted(_designerEdit));
    // The exit code alone decides success; the output is read only to explain a refusal.
    if (run.exitCode != 0) {
        const std::string said = run.output.empty() ? "the assembler did not run (is python3 there?)" : run.output;
        return EditResult::Refused(description.filename().string() + " was not assembled: " + said);
    }
    return EditResult::Done();
}

std::filesystem::path LevelAssembler::DesignerEditBeside(const std::filesystem::path& executable) {
    return executable.parent_path() / "tools" / "apply_designer_edit";
}

}  // namespace rw
