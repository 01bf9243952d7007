/*
 * Turns components and data assets into plain lists for an inspector: fields with their values as
 * JSON, and the values that can be picked for a field. Values are read through the type's
 * reflection data with a WriteContext, which for a template is given the root that references are
 * written from. Reference choices are built with the same kind of context, so a picked one has the
 * form a field's value has.
 */
#include "editor/model/InspectorModel.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editor/model/DocumentContent.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/ValueType.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

namespace {

std::vector<InspectorModel::Field> FieldsOf(const TypeInfo& type, const void* self, WriteContext& context) {
    std::vector<InspectorModel::Field> fields;
    type.ForEachField(self, [&](const FieldInfo& field, const void* owner) {
        if (!field.visible()) {
            return;
        }
        fields.push_back(
            {field.heading(), field.name(), field.hint(), &field.type(), field.Read(owner, context), field.saved()});
    });
    return fields;
}

// Depth first, each parent before its children, so object choices come in the order of the
// hierarchy.
void Objects(const SceneObject& object, std::vector<const SceneObject*>& found) {
    found.push_back(&object);
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        Objects(*object.Child(i), found);
    }
}

std::string PathLabel(const SceneObject& object, const SceneObject& root) {
    // The root's own path is empty, so it is shown as its name with (root); an object without a
    // path from the root falls back to its bare name.
    const std::string path = ObjectPath::Relative(object, root).value_or(object.name);
    return path.empty() ? root.name + " (root)" : path;
}

void AssetFiles(const AssetDatabase& assets, const std::string& folder, std::vector<InspectorModel::Choice>& found) {
    std::error_code error;
    const std::filesystem::path start = assets.root() / folder;
    // Errors go to the error code instead of an exception: a missing folder gives an end iterator
    // at once and leaves the list as it came in.
    for (auto it = std::filesystem::recursive_directory_iterator(start, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (extension != ".json" && extension != ".png" && extension != ".wav") {
            continue;
        }
        // Forward slashes on every platform, so the same file gives the same reference everywhere.
        const std::string path = it->path().lexically_relative(assets.root()).generic_string();
        found.push_back({path, Json{{"asset", path}}});
    }
    // The first entry is the caller's (none), which stays on top; the list must hold it already,
    // or begin() + 1 is out of range.
    std::sort(found.begin() + 1, found.end(),
              [](const InspectorModel::Choice& a, const InspectorModel::Choice& b) { return a.label < b.label; });
}

}  // namespace

std::vector<InspectorModel::Section> InspectorModel::Of(const SceneObject& object, const SceneObject& root) {
    std::vector<Section> sections;
    WriteContext context(&root);
    const auto& components = object.Components();
    // Starts at 1, so the first component gets no section. The stored index counts in the object's
    // full list: if component 1 has no registered type and is skipped, component 2 still gets
    // index 2.
    for (size_t i = 1; i < components.size(); ++i) {
        const TypeInfo* type = TypeRegistry::Of(*components[i]);
        if (type == nullptr) {
            continue;
        }
        sections.push_back({type->name(), i, FieldsOf(*type, type->FromComponent(*components[i]), context)});
    }
    return sections;
}

std::vector<InspectorModel::Field> InspectorModel::OfAsset(const DocumentContent& content) {
    if (!content.asset || content.assetType == nullptr) {
        return {};
    }
    WriteContext context;
    return FieldsOf(*content.assetType, content.AssetFields(), context);
}

std::vector<std::string> InspectorModel::EnumOptions(const ValueType& type) {
    std::vector<std::string> names;
    if (type.kind != ValueType::Kind::Enum) {
        return names;
    }
    if (const auto* entries = EnumNames::Entries(type.type)) {
        for (const auto& [value, name] : *entries) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<InspectorModel::Choice> InspectorModel::ReferenceChoices(const ValueType& type, const SceneObject* root,
                                                                     const AssetDatabase& assets, const Json& present) {
    std::vector<Choice> choices{{"(none)", Json(nullptr)}};
    if (type.kind == ValueType::Kind::AssetRef) {
        // Looks in the folder of the asset the field holds now: levels/a.json lists what is below
        // levels. A null, or a file directly in the assets folder, leaves this empty and the whole
        // assets folder is listed.
        std::string folder;
        if (present.is_object() && present.contains("asset") && present["asset"].is_string()) {
            folder = std::filesystem::path(present["asset"].get<std::string>()).parent_path().generic_string();
        }
        AssetFiles(assets, folder, choices);
        return choices;
    }
    // Comes after the asset case, since asset choices need no root and a data asset has none.
    if (root == nullptr) {
        return choices;
    }
    std::vector<const SceneObject*> objects;
    Objects(*root, objects);
    WriteContext context(root);
    if (type.kind == ValueType::Kind::ObjectRef) {
        for (const SceneObject* object : objects) {
            choices.push_back({PathLabel(*object, *root), context.ObjectRef(*object)});
        }
        return choices;
    }
    if (type.kind != ValueType::Kind::ComponentRef) {
        return choices;
    }
    // Transforms are part of every object rather than a registered component type.
    if (type.type == std::type_index(typeid(Transform))) {
        for (const SceneObject* object : objects) {
            choices.push_back({PathLabel(*object, *root) + " (Transform)", context.ComponentRef(object->transform())});
        }
        return choices;
    }
    const TypeInfo* wanted = TypeRegistry::Find(type.type);
    if (wanted == nullptr) {
        return choices;
    }
    for (const SceneObject* object : objects) {
        for (const auto& component : object->Components()) {
            const TypeInfo* actual = TypeRegistry::Of(*component);
            // A registered subclass of the wanted type fits too. A component whose own type is not
            // registered can fit only through IsInstance, and is then labelled with the wanted
            // type's name.
            const bool fits = wanted->IsInstance(*component) || (actual != nullptr && wanted->IsBaseOf(*actual));
            if (fits) {
                choices.push_back({PathLabel(*object, *root) + " (" + (actual ? actual->name() : wanted->name()) + ")",
                                   context.ComponentRef(*component)});
            }
        }
    }
    return choices;
}

Json InspectorModel::DefaultValue(const ValueType& type) {
    switch (type.kind) {
        case ValueType::Kind::Bool:
            return false;
        case ValueType::Kind::Int32:
        case ValueType::Kind::Int64:
            return 0;
        case ValueType::Kind::Float:
        case ValueType::Kind::Double:
            return 0.0;
        case ValueType::Kind::String:
            return "";
        case ValueType::Kind::Enum: {
            // The first listed name, whatever its number; an enum without names gets 0.
            const std::vector<std::string> names = EnumOptions(type);
            return names.empty() ? Json(0) : Json(names.front());
        }
        case ValueType::Kind::Vector2:
            return Json::array({0.0, 0.0});
        case ValueType::Kind::Vector3:
            return Json::array({0.0, 0.0, 0.0});
        case ValueType::Kind::Quaternion:
            // The identity rotation, w last; four zeros would not be a valid rotation.
            return Json::array({0.0, 0.0, 0.0, 1.0});
        case ValueType::Kind::Color:
            return Json::array({1.0, 1.0, 1.0, 1.0});
        case ValueType::Kind::List:
        case ValueType::Kind::Array:
            return Json::array();
        case ValueType::Kind::Record:
            return Json::object();
        case ValueType::Kind::ObjectRef:
        case ValueType::Kind::ComponentRef:
        case ValueType::Kind::AssetRef:
            return Json(nullptr);
    }
    // The switch has no default label, so a compiler can warn about a kind left out; only a value
    // that matches none of the cases gets here.
    return Json(nullptr);
}

}  // namespace rw
