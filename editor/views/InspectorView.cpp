/*
 * Shows a data asset's fields, or the selected object's name, pose and component fields, and sends
 * changes to the DocumentEditor. The widgets work on copies, so the document stays untouched until
 * an edit call is made, and the outcome goes to the status line. Drawing stops right after an
 * edit, since the object and fields in hand may no longer match the document; the next frame reads
 * them afresh.
 */
#include "editor/views/InspectorView.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "editor/model/DocumentEditor.h"
#include "editor/model/InspectorModel.h"
#include "editor/views/EditorStatus.h"
#include "editor/views/ValueWidgets.h"
#include "flow/LevelComponent.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Prefab.h"

namespace rw {

namespace {

const ImVec4 HeadingColor{0.98f, 0.78f, 0.35f, 1.0f};

void Heading(const std::string& text) {
    ImGui::Spacing();
    ImGui::TextColored(HeadingColor, "%s", text.c_str());
    ImGui::Separator();
}

// Asks about the item drawn last, so it has to be called before another widget is drawn.
void Hint(const std::string& hint) {
    if (!hint.empty() && ImGui::IsItemHovered()) {
        ImGui::SetTooltip("%s", hint.c_str());
    }
}

bool Vector(const char* label, Vector3& value) {
    float numbers[3] = {value.x, value.y, value.z};
    // True only when Enter is pressed, so a half-typed number never reaches the caller and the
    // value stays as it was.
    if (!ImGui::InputFloat3(label, numbers, "%.3f", ImGuiInputTextFlags_EnterReturnsTrue)) {
        return false;
    }
    value = {numbers[0], numbers[1], numbers[2]};
    return true;
}

}  // namespace

void InspectorView::Draw(DocumentEditor& editor, EditorStatus& status) {
    ImGui::Begin("Inspector");
    if (editor.document().content().asset) {
        DrawAsset(editor, status);
    } else if (editor.selected() != nullptr) {
        DrawObject(editor, status);
    } else {
        ImGui::TextDisabled("Select an object in the hierarchy or the view.");
    }
    ImGui::End();
}

void InspectorView::DrawObject(DocumentEditor& editor, EditorStatus& status) {
    // This reference is good only until the first edit, which is why each edit below is followed
    // by a return.
    SceneObject& object = *editor.selected();
    std::string name = object.name;
    if (ImGui::InputText("Name", &name, ImGuiInputTextFlags_EnterReturnsTrue)) {
        status.Show(editor.Rename(object, name));
        return;
    }
    bool active = object.activeSelf();
    if (ImGui::Checkbox("Active", &active)) {
        status.Show(editor.SetActive(object, active));
        return;
    }
    if (const PrefabInstance* placement = editor.PlacementAt(object)) {
        ImGui::TextDisabled("Placed piece: %s", placement->source.path().c_str());
    }

    Heading("Transform");
    Vector3 position = object.transform().localPosition();
    Vector3 euler = object.transform().localEulerAngles();
    Vector3 scale = object.transform().localScale();
    // The first changed row ends the test, and the rows after it are not drawn in that frame. The
    // whole pose is passed on: after a new position, rotation and scale go along with the values
    // read above.
    if (Vector("Position", position) || Vector("Rotation", euler) || Vector("Scale", scale)) {
        status.Show(editor.SetLocalPose(object, position, euler, scale));
        return;
    }
    if (auto* joints = object.GetComponent<LevelComponent>()) {
        // What the vertex picker of the design aids reads: the joints where pieces meet, in world space.
        const Vector3 in = joints->GetInVertex();
        const Vector3 out = joints->GetOutVertex();
        ImGui::TextDisabled("Entry joint (In %d): %.3f, %.3f, %.3f", joints->In, in.x, in.y, in.z);
        ImGui::TextDisabled("Exit joint (Out %d): %.3f, %.3f, %.3f", joints->Out, out.x, out.y, out.z);
    }

    ValueWidgets widgets(editor.root(), editor.document().assets());
    for (const InspectorModel::Section& section : InspectorModel::Of(object, *editor.root())) {
        // Two components of one type have the same header and field labels; the index keeps their
        // ImGui IDs apart.
        ImGui::PushID(static_cast<int>(section.componentIndex));
        if (ImGui::CollapsingHeader(section.typeName.c_str(), ImGuiTreeNodeFlags_DefaultOpen)) {
            for (const InspectorModel::Field& field : section.fields) {
                if (!field.heading.empty()) {
                    Heading(field.heading);
                }
                Json value = field.value;
                // Run-time state: shown, but an edit would not be kept.
                ImGui::BeginDisabled(!field.saved);
                const bool changed = widgets.Draw(field.name, *field.type, value);
                ImGui::EndDisabled();
                Hint(field.hint);
                if (changed) {
                    // The section holds an index and not a pointer, so the component is looked up
                    // in the object at the moment of the edit.
                    Component& component = *object.Components()[section.componentIndex];
                    status.Show(editor.SetField(component, field.name, value));
                    // The early return skips the pop at the end of the loop, so the ID has to be
                    // popped here.
                    ImGui::PopID();
                    return;
                }
            }
        }
        ImGui::PopID();
    }
}

void InspectorView::DrawAsset(DocumentEditor& editor, EditorStatus& status) {
    ImGui::Text("%s", editor.document().assetPath().c_str());
    // An asset has no object tree, so the widgets are given no root.
    ValueWidgets widgets(nullptr, editor.document().assets());
    for (const InspectorModel::Field& field : InspectorModel::OfAsset(editor.document().content())) {
        if (!field.heading.empty()) {
            Heading(field.heading);
        }
        Json value = field.value;
        const bool changed = widgets.Draw(field.name, *field.type, value);
        Hint(field.hint);
        if (changed) {
            status.Show(editor.SetAssetField(field.name, value));
            // The field list was made before the edit, so the remaining fields wait for the next
            // frame's list.
            return;
        }
    }
}

}  // namespace rw
