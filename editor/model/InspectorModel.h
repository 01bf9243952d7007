#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace rw {

class AssetDatabase;
class SceneObject;
struct DocumentContent;
struct ValueType;

// What the inspector shows, built from reflection alone: every visible field of every component (or of a data
// asset) with its heading, hint, type and present value as the file would hold it. The views draw these rows and
// hand edits back to DocumentEditor::SetField as values of the same shape.
class InspectorModel {
public:
    struct Field {
        // Starts a group above the field when not empty ("Base Class", "Should be change on level design").
        std::string heading;
        std::string name;
        // Shown as a tooltip ("Change Rotation").
        std::string hint;
        const ValueType* type = nullptr;
        Json value;
        // False for run-time state the file does not keep: shown, but edits would not last.
        bool saved = true;
    };
    struct Section {
        std::string typeName;
        // Index among the object's components (the Transform is index 0 and has no section).
        size_t componentIndex = 0;
        std::vector<Field> fields;
    };
    // A value a reference field can take: "(none)" and every fitting object, component or asset file.
    struct Choice {
        std::string label;
        Json value;
    };

    // One section per component after the Transform. References read as paths from `root`.
    static std::vector<Section> Of(const SceneObject& object, const SceneObject& root);
    static std::vector<Field> OfAsset(const DocumentContent& content);

    // The names of an enum's values, in their order; empty for other types.
    static std::vector<std::string> EnumOptions(const ValueType& type);
    // For ObjectRef and ComponentRef fields, the objects (or components of the right type) of the tree; for asset
    // references, the asset files beside the present one (all JSON assets when it is empty).
    static std::vector<Choice> ReferenceChoices(const ValueType& type, const SceneObject* root,
                                                const AssetDatabase& assets, const Json& present);
    // The value a new list element starts with.
    static Json DefaultValue(const ValueType& type);
};

}  // namespace rw
