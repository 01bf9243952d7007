/*
 * Edits reflected values held as Json, choosing a widget by the value's type. Draw is the entry
 * point and hands vectors, references, lists and records to helpers, while a list calls Draw again
 * for each element, so nested lists work. The result is true only when a change was made in this
 * frame. Draw may still rewrite the value in the widget's own form when it returns false, so a
 * caller should store the value only on true.
 */
#include "editor/views/ValueWidgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <vector>

#include "editor/model/InspectorModel.h"
#include "editor/model/ObjectAddress.h"
#include "editor/views/HierarchyView.h"
#include "platform/core/SceneObject.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/ValueType.h"

namespace rw {

namespace {

// Typed text counts as a change only on Enter, so a half-typed value is not reported as an edit at
// each keystroke.
constexpr ImGuiInputTextFlags Confirmed = ImGuiInputTextFlags_EnterReturnsTrue;

// Text for a reference in its closed combo: null is "(none)", an asset shows its path, and an
// empty ref means the root itself. A ref of "Gate" with component "Spline" reads "Gate (Spline)".
std::string ReferenceLabel(const Json& value) {
    if (value.is_null()) {
        return "(none)";
    }
    if (value.contains("asset")) {
        return value["asset"].get<std::string>();
    }
    std::string label = value.value("ref", std::string());
    label = label.empty() ? "(root)" : label;
    if (value.contains("component")) {
        label += " (" + value["component"].get<std::string>() + ")";
    }
    return label;
}

}  // namespace

// The label is pushed as an ID so that widgets inside different fields don't clash. Cases leave by
// break, not return, to reach the matching PopID. A scalar of the wrong Json type is shown as
// false, zero or empty text.
bool ValueWidgets::Draw(const std::string& label, const ValueType& type, Json& value) {
    ImGui::PushID(label.c_str());
    bool changed = false;
    switch (type.kind) {
        case ValueType::Kind::Bool: {
            bool on = value.is_boolean() && value.get<bool>();
            changed = ImGui::Checkbox(label.c_str(), &on);
            value = on;
            break;
        }
        case ValueType::Kind::Int32:
        case ValueType::Kind::Int64: {
            int number = value.is_number() ? value.get<int>() : 0;
            changed = ImGui::InputInt(label.c_str(), &number, 1, 10, Confirmed);
            value = number;
            break;
        }
        case ValueType::Kind::Float:
        case ValueType::Kind::Double: {
            float number = value.is_number() ? value.get<float>() : 0.0f;
            changed = ImGui::InputFloat(label.c_str(), &number, 0.0f, 0.0f, "%.3f", Confirmed);
            value = number;
            break;
        }
        case ValueType::Kind::String: {
            std::string text = value.is_string() ? value.get<std::string>() : std::string();
            changed = ImGui::InputText(label.c_str(), &text, Confirmed);
            value = text;
            break;
        }
        case ValueType::Kind::Enum: {
            const std::vector<std::string> names = InspectorModel::EnumOptions(type);
            // A value that isn't a string is shown as its raw Json; picking an option replaces it
            // with the option's name.
            const std::string present = value.is_string() ? value.get<std::string>() : value.dump();
            if (ImGui::BeginCombo(label.c_str(), present.c_str())) {
                for (const std::string& name : names) {
                    if (ImGui::Selectable(name.c_str(), name == present)) {
                        value = name;
                        changed = name != present;
                    }
                }
                ImGui::EndCombo();
            }
            break;
        }
        case ValueType::Kind::Vector2:
            changed = DrawNumbers(label, value, 2);
            break;
        case ValueType::Kind::Vector3:
            changed = DrawNumbers(label, value, 3);
            break;
        case ValueType::Kind::Quaternion:
        case ValueType::Kind::Color:
            changed = DrawNumbers(label, value, 4);
            break;
        case ValueType::Kind::List:
        case ValueType::Kind::Array:
            changed = DrawList(label, type, value);
            break;
        case ValueType::Kind::ObjectRef:
        case ValueType::Kind::ComponentRef:
        case ValueType::Kind::AssetRef:
            changed = DrawReference(label, type, value);
            break;
        case ValueType::Kind::Record:
            changed = DrawPlainJson(label, value);
            break;
    }
    ImGui::PopID();
    return changed;
}

// Missing numbers become zero and extra ones are dropped, so the value always leaves with exactly
// count entries: [1, 2] drawn with count 3 becomes [1, 2, 0]. The elements present must be
// numbers, and count can't exceed the 4 slots.
bool ValueWidgets::DrawNumbers(const std::string& label, Json& value, int count) {
    float numbers[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < count && value.is_array() && i < static_cast<int>(value.size()); ++i) {
        numbers[i] = value[static_cast<size_t>(i)].get<float>();
    }
    bool changed = false;
    switch (count) {
        case 2:
            changed = ImGui::InputFloat2(label.c_str(), numbers, "%.3f", Confirmed);
            break;
        case 3:
            changed = ImGui::InputFloat3(label.c_str(), numbers, "%.3f", Confirmed);
            break;
        default:
            changed = ImGui::InputFloat4(label.c_str(), numbers, "%.3f", Confirmed);
            break;
    }
    value = Json::array();
    for (int i = 0; i < count; ++i) {
        value.push_back(numbers[i]);
    }
    return changed;
}

bool ValueWidgets::DrawReference(const std::string& label, const ValueType& type, Json& value) {
    bool changed = false;
    std::vector<InspectorModel::Choice> choices;
    if (ImGui::BeginCombo(label.c_str(), ReferenceLabel(value).c_str())) {
        // The choices are gathered only while the combo is open, which spares closed fields the
        // search on every frame.
        choices = InspectorModel::ReferenceChoices(type, _root, *_assets, value);
        for (const InspectorModel::Choice& choice : choices) {
            if (ImGui::Selectable(choice.label.c_str(), choice.value == value)) {
                changed = choice.value != value;
                value = choice.value;
            }
        }
        ImGui::EndCombo();
    }
    // An object dragged from the hierarchy onto the field: it, or its first component that fits.
    if (_root != nullptr && type.kind != ValueType::Kind::AssetRef && ImGui::BeginDragDropTarget()) {
        if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(HierarchyView::DragKind)) {
            const auto* data = static_cast<const size_t*>(payload->Data);
            // The payload is a bare run of size_t indices forming the object's address, so its
            // byte size divided by the index size gives the count: 24 bytes are three 8-byte
            // indices.
            const ObjectAddress dropped(std::vector<size_t>(data, data + payload->DataSize / sizeof(size_t)));
            const SceneObject* object = dropped.Resolve(const_cast<SceneObject&>(*_root));
            const std::optional<std::string> path =
                object != nullptr ? ObjectPath::Relative(*object, *_root) : std::nullopt;
            for (const InspectorModel::Choice& choice :
                 InspectorModel::ReferenceChoices(type, _root, *_assets, value)) {
                // The "-" stands in for a missing ref, because an empty string would be taken for
                // the root.
                if (path && choice.value.is_object() && choice.value.value("ref", std::string("-")) == *path) {
                    changed = choice.value != value;
                    value = choice.value;
                    break;
                }
            }
        }
        ImGui::EndDragDropTarget();
    }
    return changed;
}

// Only the List kind can grow or shrink; an Array shows its elements without the add and remove
// buttons. A value that isn't an array is replaced by an empty one first.
bool ValueWidgets::DrawList(const std::string& label, const ValueType& type, Json& value) {
    if (!value.is_array()) {
        value = Json::array();
    }
    bool changed = false;
    const std::string title = label + " (" + std::to_string(value.size()) + ")";
    // A closed node pushes nothing, so leaving here without TreePop keeps ImGui's stack balanced.
    if (!ImGui::TreeNode(title.c_str())) {
        return false;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        ImGui::PushID(static_cast<int>(i));
        // Edited as a copy because Draw can rewrite its argument without a change; only a reported
        // change goes back into the list.
        Json element = value[i];
        if (Draw("[" + std::to_string(i) + "]", *type.element, element)) {
            value[i] = element;
            changed = true;
        }
        if (type.kind == ValueType::Kind::List) {
            ImGui::SameLine();
            if (ImGui::SmallButton("-")) {
                // Erasing shifts the later elements down, so the loop stops for this frame, after
                // popping the ID that the normal path would have popped.
                value.erase(i);
                changed = true;
                ImGui::PopID();
                break;
            }
        }
        ImGui::PopID();
    }
    if (type.kind == ValueType::Kind::List && ImGui::SmallButton("+ add")) {
        value.push_back(InspectorModel::DefaultValue(*type.element));
        changed = true;
    }
    ImGui::TreePop();
    return changed;
}

bool ValueWidgets::DrawPlainJson(const std::string& label, Json& value) {
    std::string text = value.dump();
    if (!ImGui::InputText(label.c_str(), &text, Confirmed)) {
        return false;
    }
    // Text that doesn't parse is dropped: the old value stays and no change is reported.
    const std::optional<Json> parsed = ParseJson(text);
    if (!parsed) {
        return false;
    }
    value = *parsed;
    return true;
}

}  // namespace rw
