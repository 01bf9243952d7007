/*
 * Turns the JSON of one prefab file into a detached object tree in passes. BuildNode first creates
 * the objects and components, copies placed prefabs in, and queues component fields and placements
 * together with their position in the JSON. ReadAllFields and ApplyAllOverrides work through those
 * queues once the whole tree stands, so a reference can lead to an object that comes later in the
 * file. One read context runs through all passes: it resolves references from the root and carries
 * the current JSON position that error messages name.
 */
#include "platform/prefab/PrefabReader.h"
#include "platform/core/internal/EngineAccess.h"

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetSource.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectArena.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/ObjectCopier.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/PrefabReadContext.h"
#include "platform/prefab/TransformFields.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/Reflection.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

namespace {

using Members = std::span<const std::string_view>;

// Must list each member that ReadFlags and BuildObject read: one missing here would be reported as
// unknown although its value is still used.
constexpr std::string_view ObjectMembers[] = {"name", "tag", "active", "transform", "components", "children"};
// There is no "components" or "children" here: a placed prefab takes its content from its source,
// so either member is reported and its content is not read.
constexpr std::string_view InstanceMembers[] = {"prefab", "name", "tag", "active", "transform", "overrides"};
constexpr std::string_view OverrideMembers[] = {"path", "component", "index", "field", "value"};

std::string Join(Members names) {
    std::string joined;
    for (std::string_view name : names) {
        joined += joined.empty() ? "" : ", ";
        joined += name;
    }
    return joined;
}

// Good for one Run: the finished tree and the placements are moved out at the end. Until then the
// queues hold raw pointers into the tree and into _json, so neither may be replaced between the
// passes.
class PrefabBuild {
public:
    explicit PrefabBuild(AssetSource& source) : _source(source), _context(source.path(), source.database()) {}

    std::shared_ptr<Prefab> Run() {
        std::optional<Json> json = _source.ReadJson();
        if (!json) {
            return nullptr;
        }
        if (!json->is_object()) {
            _source.Fail(JsonValue::Expected("an object, the root of the prefab", *json));
            return nullptr;
        }
        // The JSON moves into the member before anything is built, because the queued entries
        // point at nodes inside it. Changing or moving it later would leave those pointers
        // dangling.
        _json = std::move(*json);
        const ObjectArena::Scope arena(0, ObjectArena::Nesting::Separate);
        std::unique_ptr<SceneObject> root = SceneObject::CreateDetached("Object");
        // Needed before any value is read, since the context resolves no reference without a root.
        _context.SetRoot(root.get());
        BuildNode(_json, *root);
        // Fields wait for the whole tree: a component under "Road_01" may refer to
        // "Road_02/Spline", which does not exist while "Road_01" is being built.
        ReadAllFields();
        ApplyAllOverrides();
        auto prefab = std::make_shared<Prefab>(std::move(root));
        // Handed over only now because ApplyAllOverrides fills instance.overrides in place. The
        // order is the one in which BuildNode met the placements, so it follows the file.
        for (Placement& placement : _placements) {
            prefab->instances().push_back(std::move(placement.instance));
        }
        return prefab;
    }

private:
    // A component that is attached but whose own fields are still unread. `pointer` is its
    // position in the file, so that an error found in the later pass still names the right place.
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const Json* json;
        std::string pointer;
    };
    // A placement under construction: `overrides` is the raw list in _json, null when the file
    // gives none, and instance.overrides receives the parsed entries.
    struct Placement {
        PrefabInstance instance;
        const Json* overrides;
        std::string pointer;
    };

    // Fills an object that the caller has already created. An entry that is not a JSON object is
    // reported and leaves that object as it was: the list [5, {"name": "A"}] gives two children,
    // an empty one called "Object" and then "A". The root goes through here too, so a file's root
    // may itself be a placed prefab.
    void BuildNode(const Json& json, SceneObject& object) {
        if (!json.is_object()) {
            _context.Error(JsonValue::Expected("an object or a placed prefab {\"prefab\": ...}", json));
            return;
        }
        if (json.contains("prefab")) {
            BuildInstance(json, object);
        } else {
            BuildObject(json, object);
        }
    }

    // Only reports: an unknown member does not stop the known ones beside it from being read.
    void CheckMembers(const Json& json, Members allowed, std::string_view what) {
        for (const auto& [member, value] : json.items()) {
            if (std::find(allowed.begin(), allowed.end(), member) == allowed.end()) {
                auto scope = _context.Enter(member);
                _context.Error("unknown member '" + member + "' of " + std::string(what) + "; expected one of " +
                               Join(allowed));
            }
        }
    }

    // True only when the member is present and converts without a new error. FromJson's outcome is
    // judged by comparing the error count before and after, so errors reported earlier do not
    // matter. An absent member leaves `value` untouched, which is how callers keep their defaults.
    template <class T>
    bool ReadMember(const Json& json, std::string_view member, T& value) {
        if (!json.contains(member)) {
            return false;
        }
        auto scope = _context.Enter(member);
        const size_t errors = _context.errorCount();
        ValueTraits<T>::FromJson(json[std::string(member)], value, _context);
        return _context.errorCount() == errors;
    }

    // Members that are left out keep what the object already holds: the defaults for a new object,
    // the source's values for a placed copy.
    void ReadFlags(const Json& json, SceneObject& object) {
        ReadMember(json, "name", object.name);
        ReadMember(json, "tag", object.tag);
        bool active = object.activeSelf();
        if (ReadMember(json, "active", active)) {
            object.SetActive(active);
        }
    }

    void BuildObject(const Json& json, SceneObject& object) {
        CheckMembers(json, ObjectMembers, "an object");
        ReadFlags(json, object);
        if (json.contains("transform")) {
            auto scope = _context.Enter("transform");
            TransformFields::Read(json["transform"], object.transform(), _context);
        }
        if (json.contains("components")) {
            auto scope = _context.Enter("components");
            const Json& components = json["components"];
            if (!components.is_array()) {
                _context.Error(JsonValue::Expected("a list of components", components));
            } else {
                // Required components are added after the whole list. Adding them inside the loop
                // could create one that the file lists further down, and the object would then
                // have it twice.
                std::vector<const TypeInfo*> made;
                for (size_t i = 0; i < components.size(); ++i) {
                    auto entry = _context.Enter(i);
                    if (const TypeInfo* type = BuildComponent(components[i], object)) {
                        made.push_back(type);
                    }
                }
                // A component that needs another gets it, as AddComponent would have given it.
                for (const TypeInfo* type : made) {
                    type->AddRequiredComponents(object);
                }
            }
        }
        if (json.contains("children")) {
            auto scope = _context.Enter("children");
            const Json& children = json["children"];
            if (!children.is_array()) {
                _context.Error(JsonValue::Expected("a list of objects", children));
                return;
            }
            for (size_t i = 0; i < children.size(); ++i) {
                auto entry = _context.Enter(i);
                // The child is created before its JSON is looked at, so a bad entry still takes up
                // its place among the children.
                BuildNode(children[i], *object.CreateChild("Object"));
            }
        }
    }

    // Creates and attaches one component and queues its fields for ReadAllFields. A null result
    // means that the error has been reported and the object goes without this component.
    const TypeInfo* BuildComponent(const Json& json, SceneObject& object) {
        if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
            _context.Error(JsonValue::Expected("a component {\"type\": \"Name\", <field>: <value>, ...}", json));
            return nullptr;
        }
        const std::string name = json["type"].get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(name);
        {
            auto scope = _context.Enter("type");
            // Each object already has its transform, which BuildObject fills from the "transform"
            // member, so a second one is refused by name.
            if (name == "Transform") {
                _context.Error("the transform is written in the object's \"transform\", not as a component");
                return nullptr;
            }
            if (type == nullptr || !type->isComponent()) {
                _context.Error("unknown component type '" + name + "'");
                return nullptr;
            }
        }
        std::unique_ptr<Component> made = type->CreateComponent();
        if (!made) {
            auto scope = _context.Enter("type");
            _context.Error("'" + name + "' is an abstract type; name one of the types derived from it");
            return nullptr;
        }
        // Attaching an instance this way leaves out the components it requires; BuildObject adds
        // those when the list is done.
        Component* component = internal::EngineAccess::AddComponentInstance(object, std::move(made));
        bool enabled = true;
        if (ReadMember(json, "enabled", enabled)) {
            component->SetEnabled(enabled);
        }
        // The position is taken while the context still stands at this component's entry.
        _pendingFields.push_back({component, type, &json, _context.pointer()});
        return type;
    }

    // Order matters here: the source is copied in first, then the placement's own name, tag,
    // active state and transform go over the copy. The other way round, the copy would wipe them
    // out. A source that fails to load still yields a recorded placement.
    void BuildInstance(const Json& json, SceneObject& object) {
        const std::string pointer = _context.pointer();
        CheckMembers(json, InstanceMembers, "a placed prefab");
        std::string path;
        std::shared_ptr<const Prefab> source;
        {
            auto scope = _context.Enter("prefab");
            // With a "prefab" that is not a string, both the path and the source stay empty and
            // the rest of the record is still read.
            if (!json["prefab"].is_string()) {
                _context.Error(JsonValue::Expected("the path of a prefab file", json["prefab"]));
            } else {
                path = json["prefab"].get<std::string>();
                std::string why;
                source = _source.database().Load<Prefab>(path, &why);
                if (!source) {
                    _context.Error("cannot use '" + path + "': " + why);
                }
            }
        }
        if (source) {
            ObjectCopier copier;
            copier.CopyInto(source->root(), object);
            copier.CopyFields();
        } else {
            object.name = path.empty() ? std::string("Object") : std::filesystem::path(path).stem().string();
        }
        ReadFlags(json, object);
        {
            // The placement's own transform: left out, it is the identity, whatever the source's root holds.
            auto scope = _context.Enter("transform");
            TransformFields::Read(json.contains("transform") ? json["transform"] : Json::object(), object.transform(),
                                  _context);
        }

        Placement placement{{&object, AssetRef<Prefab>(path, source), {}}, nullptr, pointer};
        // Only remembered here: an override's value may refer to any object of this file, and
        // those further down are not built yet.
        if (json.contains("overrides")) {
            placement.overrides = &json["overrides"];
        }
        _placements.push_back(std::move(placement));
    }

    void ReadAllFields() {
        for (const PendingFields& pending : _pendingFields) {
            // Puts the context back at the component's place in the file, where BuildComponent
            // left it.
            auto scope = _context.EnterPointer(pending.pointer);
            // The last argument names the two members BuildComponent has already dealt with, which
            // are not fields of the type.
            Reflection::ReadFields(*pending.type, pending.type->FromComponent(*pending.component), *pending.json,
                                   _context, {"type", "enabled"});
        }
    }

    // Applies the overrides in file order, so of two for the same field the later value stays. An
    // override that parses is kept in the instance even when Apply reports an error, such as a
    // path that leads nowhere, and a save can write it back. One that does not parse is dropped.
    void ApplyAllOverrides() {
        for (Placement& placement : _placements) {
            if (placement.overrides == nullptr) {
                continue;
            }
            auto scope = _context.EnterPointer(placement.pointer);
            auto list = _context.Enter("overrides");
            if (!placement.overrides->is_array()) {
                _context.Error(JsonValue::Expected("a list of overrides", *placement.overrides));
                continue;
            }
            for (size_t i = 0; i < placement.overrides->size(); ++i) {
                auto entry = _context.Enter(i);
                std::optional<PrefabOverride> parsed = ParseOverride((*placement.overrides)[i]);
                if (!parsed) {
                    continue;
                }
                // A placeholder's overrides are kept for saving; its one error was the prefab itself.
                if (placement.instance.source) {
                    Apply(*parsed, *placement.instance.root.Get(), placement.instance.source.path());
                }
                placement.instance.overrides.push_back(std::move(*parsed));
            }
        }
    }

    // Requires "field" and "value"; a value of null counts as given. The others default to the
    // instance's root, the object itself and index 0.
    std::optional<PrefabOverride> ParseOverride(const Json& json) {
        if (!json.is_object() || !json.contains("field") || !json.contains("value")) {
            _context.Error(JsonValue::Expected(
                "an override {\"path\": ..., \"component\": ..., \"field\": ..., \"value\": ...}", json));
            return std::nullopt;
        }
        CheckMembers(json, OverrideMembers, "an override");
        PrefabOverride parsed;
        // Counted after CheckMembers, so an unknown member is reported without costing the
        // override, while a path or index of the wrong type does drop it.
        const size_t errors = _context.errorCount();
        ReadMember(json, "path", parsed.path);
        ReadMember(json, "component", parsed.component);
        ReadMember(json, "index", parsed.index);
        ReadMember(json, "field", parsed.field);
        if (_context.errorCount() != errors) {
            return std::nullopt;
        }
        // The search in ApplyToComponent counts up from 0 and could never reach a negative index.
        if (parsed.index < 0) {
            auto scope = _context.Enter("index");
            _context.Error("expected an index of 0 or more, got " + std::to_string(parsed.index));
            return std::nullopt;
        }
        parsed.value = json["value"];
        return parsed;
    }

    // The path starts at the placed copy's root, not at the file's: "Lift" finds the Lift of this
    // placement even if another placement has one too. The context must stand at the override's
    // entry, because the errors below name its members relative to it.
    void Apply(const PrefabOverride& change, SceneObject& instanceRoot, const std::string& prefabPath) {
        SceneObject* target = ObjectPath::Resolve(instanceRoot, change.path);
        if (target == nullptr) {
            auto scope = _context.Enter("path");
            _context.Error("no object at '" + change.path + "' in '" + prefabPath + "'");
            return;
        }
        if (change.component.empty()) {
            ApplyToObject(change, *target);
        } else if (change.component == "Transform") {
            ApplyToTransform(change, target->transform());
        } else {
            ApplyToComponent(change, *target, prefabPath);
        }
    }

    void ApplyToObject(const PrefabOverride& change, SceneObject& target) {
        if (change.field != "active" && change.field != "tag") {
            auto scope = _context.Enter("field");
            _context.Error("unknown field '" + change.field + "' of an object; expected active or tag");
            return;
        }
        auto scope = _context.Enter("value");
        if (change.field == "active") {
            // Starts from the current state because SetActive runs even after a value that could
            // not be read.
            bool active = target.activeSelf();
            ValueTraits<bool>::FromJson(change.value, active, _context);
            target.SetActive(active);
        } else {
            ValueTraits<std::string>::FromJson(change.value, target.tag, _context);
        }
    }

    void ApplyToTransform(const PrefabOverride& change, Transform& target) {
        if (!TransformFields::IsField(change.field)) {
            auto scope = _context.Enter("field");
            _context.Error("unknown field '" + change.field +
                           "' of Transform; expected localPosition, localEulerAngles or localScale");
            return;
        }
        auto scope = _context.Enter("value");
        TransformFields::WriteField(target, change.field, change.value, _context);
    }

    // Finds the component by type and index, then the field by name, and reports at the member
    // that failed: "component", "field" or "value".
    void ApplyToComponent(const PrefabOverride& change, SceneObject& target, const std::string& prefabPath) {
        const TypeInfo* type = TypeRegistry::Find(change.component);
        if (type == nullptr || !type->isComponent()) {
            auto scope = _context.Enter("component");
            _context.Error("unknown component type '" + change.component + "'");
            return;
        }
        Component* component = nullptr;
        int32_t seen = 0;
        for (const auto& candidate : target.Components()) {
            // Only matches are counted, since `seen` goes up after the type test succeeds. With
            // BoxCollider, SphereCollider, BoxCollider and index 1, the first raises `seen` to 1,
            // the sphere is passed over and the third is taken. Address in PrefabWriter.cpp has to
            // count the same way.
            if (type->IsInstance(*candidate) && seen++ == change.index) {
                component = candidate.get();
                break;
            }
        }
        if (component == nullptr) {
            auto scope = _context.Enter("component");
            _context.Error("'" + (change.path.empty() ? target.name : change.path) + "' of '" + prefabPath +
                           "' has no " + change.component + " component" +
                           (change.index > 0 ? " at index " + std::to_string(change.index) : ""));
            return;
        }
        // FindField returns the field together with the address to write it through, so Write
        // takes `owner` and not the component. A field that is not saved is refused like an
        // unknown one.
        auto [field, owner] = type->FindField(type->FromComponent(*component), change.field);
        if (field == nullptr || !field->saved()) {
            auto scope = _context.Enter("field");
            _context.Error("unknown field '" + change.field + "' of " + type->name() + "; expected one of " +
                           type->FieldNames());
            return;
        }
        auto scope = _context.Enter("value");
        field->Write(owner, change.value, _context);
    }

    AssetSource& _source;
    PrefabReadContext _context;
    Json _json;
    std::vector<PendingFields> _pendingFields;
    std::vector<Placement> _placements;
};

}  // namespace

std::shared_ptr<Prefab> PrefabReader::Read(AssetSource& source) {
    return PrefabBuild(source).Run();
}

}  // namespace rw
