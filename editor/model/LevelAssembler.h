#pragma once

#include <filesystem>

#include "editor/model/EditResult.h"

namespace rw {

// The campaign's own assembler (tools/assemble_level.py), run for one level description: the editor reads and
// writes descriptions but leaves turning them into level files to the tool the campaign is built with, so both
// always agree.
class LevelAssembler {
public:
    // `repository` holds tools/; `designerEdit` is the apply_designer_edit program the tool runs.
    LevelAssembler(std::filesystem::path repository, std::filesystem::path designerEdit);

    // Writes the level file `out` from `description`; refused with the tool's own words when it cannot.
    EditResult Assemble(const std::filesystem::path& description, const std::filesystem::path& out) const;

    // The apply_designer_edit built beside the program at `executable` (build/<preset>/tools/).
    static std::filesystem::path DesignerEditBeside(const std::filesystem::path& executable);

private:
    std::filesystem::path _repository;
    std::filesystem::path _designerEdit;
};

}  // namespace rw
