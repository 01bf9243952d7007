/*
 * Draws a window that names the object the next piece will follow, then gives each entry a
 * full-width button whose press places that entry's asset and shows the outcome in the status.
 */
#include "editor/views/PaletteView.h"

#include <imgui.h>

#include "editor/model/DocumentEditor.h"
#include "editor/model/PiecePlacer.h"
#include "editor/views/EditorStatus.h"
#include "platform/core/SceneObject.h"

namespace rw {

void PaletteView::Draw(DocumentEditor& editor, EditorStatus& status) {
    ImGui::Begin("Palettes");
    const SceneObject* anchor = PiecePlacer::Anchor(editor);
    ImGui::TextDisabled("Places after: %s", anchor != nullptr ? anchor->name.c_str() : "(the origin)");
    // Entries of this kind at the front get no heading. Later a heading appears at each change of
    // kind, so entries must be grouped by kind or headings repeat.
    PiecePalette::Kind shown = PiecePalette::Kind::Start;
    for (const PiecePalette::Entry& entry : _palette.entries()) {
        if (entry.kind != shown) {
            shown = entry.kind;
            ImGui::Separator();
            ImGui::TextDisabled(shown == PiecePalette::Kind::Mechanism ? "Mechanism Components" : "Level Components");
        }
        if (ImGui::Button(entry.label.c_str(), ImVec2(-1.0f, 0.0f))) {
            status.Show(PiecePlacer::Place(editor, entry.assetPath));
        }
    }
    ImGui::End();
}

}  // namespace rw
