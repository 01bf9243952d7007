/*
 * Turns a template back into the JSON that PrefabReader reads. Node walks the tree and writes
 * ordinary objects in full, but a placed prefab as a short record whose overrides hold what the
 * copy changed. CurrentOverrides refreshes the overrides the file had, then lets Differences add
 * newly found ones, with a shared set of keys keeping out repeats. Values for the file are read
 * through one context rooted at the prefab, while comparisons use two others, each rooted in its
 * own tree. The file context's `where` has to be set before each field is read, because its error
 * message names it.
 */
#include "platform/prefab/PrefabWriter.h"

#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/assets/JsonLayout.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/prefab/Prefab.h"
#include "platform/prefab/TransformFields.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

namespace {

constexpr std::string_view TransformParts[] = {"localPosition", "localEulerAngles", "localScale"};

// References that leave the prefab cannot be written; say which field lost one.
class FileWriteContext final : public WriteContext {
public:
    // References are written as paths from this root, the same root the reader resolves them from.
    FileWriteContext(const SceneObject& root, std::string file) : WriteContext(&root), _file(std::move(file)) {}

    // The object, component and field being written, set by the caller just before the field is
    // read.
    std::string where;

protected:
    Json Outside(const SceneObject& target) override {
        Log::Error(_file + ": " + where + " refers to '" + ObjectPath::Absolute(target) +
                   "', which is outside the prefab; it is saved as empty");
        return Json(nullptr);
    }

private:
    std::string _file;
};

// For telling whether a placed copy still matches its source: a reference out of the copy matches nothing inside.
class CompareWriteContext final : public WriteContext {
public:
    using WriteContext::WriteContext;

protected:
    Json Outside(const SceneObject& target) override { return Json{{"outside", ObjectPath::Absolute(target)}}; }
};

// Which component of its object a component is, by its registered type: ("BoxCollider", 1) for the second one.
std::pair<const TypeInfo*, int32_t> Address(const Component& component) {
    const TypeInfo* type = TypeRegistry::Of(component);
    int32_t index = 0;
    if (type == nullptr) {
        return {nullptr, 0};
    }
    // Counts the earlier components that pass IsInstance, the same test FindComponent and the
    // reader's ApplyToComponent use. With a different test, a saved index could lead to another
    // component on load.
    for (const auto& other : component.gameObject().Components()) {
        if (other.get() == &component) {
            break;
        }
        index += type->IsInstance(*other) ? 1 : 0;
    }
    return {type, index};
}

// The reverse of Address: index 1 gives the second match, or nullptr when the object has only one.
Component* FindComponent(const SceneObject& object, const TypeInfo& type, int32_t index) {
    int32_t seen = 0;
    for (const auto& component : object.Components()) {
        if (type.IsInstance(*component) && seen++ == index) {
            return component.get();
        }
    }
    return nullptr;
}

// Writes one prefab, which it holds by reference and which must outlive it.
class Writer {
public:
    explicit Writer(const Prefab& prefab)
        : _prefab(prefab),
          _file(prefab.path.empty() ? std::string("(prefab)") : prefab.path),
          _context(prefab.root(), _file) {}

    // The placement test comes first because a placed copy's children and components are ordinary
    // objects in the tree; without it they would be written out in full and the link to the source
    // would be lost. Members at the defaults the reader assumes are left out.
    Json Node(const SceneObject& object) {
        if (const PrefabInstance* instance = _prefab.InstanceAt(object)) {
            return Placement(object, *instance);
        }
        Json json = Json::object();
        json["name"] = object.name;
        if (object.tag != "Untagged") {
            json["tag"] = object.tag;
        }
        if (!object.activeSelf()) {
            json["active"] = false;
        }
        // A null result means that the transform needs no entry.
        if (Json transform = TransformFields::Write(object.transform()); !transform.is_null()) {
            json["transform"] = std::move(transform);
        }
        Json components = Json::array();
        // Starts at 1 because the first component is the transform, which has its own member
        // above.
        for (size_t i = 1; i < object.Components().size(); ++i) {
            if (Json component = ComponentJson(*object.Components()[i]); !component.is_null()) {
                components.push_back(std::move(component));
            }
        }
        if (!components.empty()) {
            json["components"] = std::move(components);
        }
        Json children = Json::array();
        for (size_t i = 0; i < object.ChildCount(); ++i) {
            children.push_back(Node(*object.Child(i)));
        }
        if (!children.empty()) {
            json["children"] = std::move(children);
        }
        return json;
    }

private:
    using Key = std::tuple<std::string, std::string, int32_t, std::string>;

    // Null for a component whose type is not registered, which Node then skips; the loss is logged
    // and the rest of the object is still saved.
    Json ComponentJson(const Component& component) {
        const TypeInfo* type = TypeRegistry::Of(component);
        if (type == nullptr) {
            Log::Error(_file + ": a component of '" + ObjectPath::Absolute(component.gameObject()) + "' (" +
                       typeid(component).name() + ") is not a registered type; it is not saved");
            return Json(nullptr);
        }
        Json json = Json::object();
        json["type"] = type->name();
        if (!component.enabled()) {
            json["enabled"] = false;
        }
        const std::string owner = ObjectPath::Absolute(component.gameObject()) + " " + type->name() + ".";
        // Saved fields become members beside "type" and "enabled", so no saved field may use
        // either name.
        type->ForEachField(type->FromComponent(component), [&](const FieldInfo& field, const void* self) {
            if (field.saved()) {
                _context.where = owner + field.name();
                json[field.name()] = field.Read(self, _context);
            }
        });
        return json;
    }

    // Writes only what loading would not restore by itself. The reader starts from a copy of the
    // source, so tag and active state are compared with the source's: if the source is tagged
    // "Road" and the copy "Untagged", the tag must be written although it is the usual default.
    // The transform is not compared, because the reader takes a missing one as the identity and
    // not as the source's.
    Json Placement(const SceneObject& object, const PrefabInstance& instance) {
        const SceneObject* source = instance.source ? &instance.source->root() : nullptr;
        Json json = Json::object();
        json["prefab"] = instance.source.path();
        json["name"] = object.name;
        if (object.tag != (source != nullptr ? source->tag : std::string("Untagged"))) {
            json["tag"] = object.tag;
        }
        if (object.activeSelf() != (source != nullptr ? source->activeSelf() : true)) {
            json["active"] = object.activeSelf();
        }
        if (Json transform = TransformFields::Write(object.transform()); !transform.is_null()) {
            json["transform"] = std::move(transform);
        }
        // Without a loaded source there is nothing to compare with, so the overrides go back
        // exactly as they were read.
        const std::vector<PrefabOverride> overrides =
            source != nullptr ? CurrentOverrides(object, *source, instance) : instance.overrides;
        if (!overrides.empty()) {
            Json list = Json::array();
            for (const PrefabOverride& change : overrides) {
                list.push_back(OverrideJson(change));
            }
            json["overrides"] = std::move(list);
        }
        return json;
    }

    // Leaves out an empty component and index 0, which the reader assumes when they are missing.
    static Json OverrideJson(const PrefabOverride& change) {
        Json json = Json::object();
        json["path"] = change.path;
        if (!change.component.empty()) {
            json["component"] = change.component;
        }
        if (change.index != 0) {
            json["index"] = change.index;
        }
        json["field"] = change.field;
        json["value"] = change.value;
        return json;
    }

    // The overrides the file had, with the values the copy holds now, then every other difference from the source.
    std::vector<PrefabOverride> CurrentOverrides(const SceneObject& root, const SceneObject& source,
                                                 const PrefabInstance& instance) {
        std::vector<PrefabOverride> result;
        std::set<Key> seen;
        // Each override is copied, as the template itself is not changed by saving. One whose
        // target can no longer be found keeps the value from the file.
        for (PrefabOverride change : instance.overrides) {
            if (std::optional<Json> now = CurrentValue(root, change)) {
                change.value = std::move(*now);
            }
            // The key is recorded before the move below empties `change`. It stops Differences
            // from adding a second entry for the same field, and an override from the file stays
            // even if its value now equals the source's.
            seen.insert({change.path, change.component, change.index, change.field});
            result.push_back(std::move(change));
        }
        // Each context has its own tree as root, so a reference to "Lift" inside the source and
        // one to "Lift" inside the copy read as equal and make no override.
        CompareWriteContext fromSource(&source);
        CompareWriteContext fromCopy(&root);
        Differences(source, root, root, fromSource, fromCopy, seen, result);
        if (const std::string changed = StructureChange(source, root, root); !changed.empty()) {
            Log::Error(_file + ": the placed prefab '" + ObjectPath::Absolute(root) + "' no longer matches '" +
                       instance.source.path() + "' at '" + changed +
                       "': objects and components added to or removed from a placed prefab are not saved; change "
                       "the prefab itself instead");
        }
        return result;
    }

    // The first object (as a path from the placement) whose children or components differ from the source's.
    static std::string StructureChange(const SceneObject& source, const SceneObject& copy, const SceneObject& root) {
        bool same = source.ChildCount() == copy.ChildCount() && source.Components().size() == copy.Components().size();
        // `same` is tested first so that differing component counts never lead to an index past
        // the end of the copy's list.
        for (size_t i = 1; same && i < source.Components().size(); ++i) {
            const Component& before = *source.Components()[i];
            const Component& after = *copy.Components()[i];
            same = typeid(before) == typeid(after);
        }
        if (!same) {
            const std::string path = ObjectPath::Relative(copy, root).value_or("");
            // An empty result means no change to the caller, so a difference at the placement's
            // own root is returned as its name instead of its empty path.
            return path.empty() ? copy.name : path;
        }
        // Equal child counts were established above, so both trees have a child at each index.
        for (size_t i = 0; i < source.ChildCount(); ++i) {
            if (std::string changed = StructureChange(*source.Child(i), *copy.Child(i), root); !changed.empty()) {
                return changed;
            }
        }
        return std::string();
    }

    // Looks the target up the way the reader's Apply does and returns nothing where that would
    // fail, which tells CurrentOverrides to keep the old value.
    std::optional<Json> CurrentValue(const SceneObject& root, const PrefabOverride& change) {
        // Resolve takes a mutable root; the object found is only read here.
        SceneObject* target = ObjectPath::Resolve(const_cast<SceneObject&>(root), change.path);
        if (target == nullptr) {
            return std::nullopt;
        }
        if (change.component.empty()) {
            if (change.field == "active") {
                return Json(target->activeSelf());
            }
            if (change.field == "tag") {
                return Json(target->tag);
            }
            return std::nullopt;
        }
        if (change.component == "Transform") {
            return TransformFields::ReadField(target->transform(), change.field);
        }
        const TypeInfo* type = TypeRegistry::Find(change.component);
        const Component* component = type != nullptr ? FindComponent(*target, *type, change.index) : nullptr;
        if (component == nullptr) {
            return std::nullopt;
        }
        auto [field, owner] = type->FindField(type->FromComponent(*component), change.field);
        if (field == nullptr || !field->saved()) {
            return std::nullopt;
        }
        _context.where = ObjectPath::Absolute(*target) + " " + change.component + "." + change.field;
        return field->Read(owner, _context);
    }

    // Keeps the first entry for a path, component, index and field; later ones are dropped.
    void Add(std::set<Key>& seen, std::vector<PrefabOverride>& result, PrefabOverride change) {
        if (seen.insert({change.path, change.component, change.index, change.field}).second) {
            result.push_back(std::move(change));
        }
    }

    // Walks the source and the copy side by side; where the copy's structure was changed, only the common part is
    // compared.
    void Differences(const SceneObject& source, const SceneObject& copy, const SceneObject& root,
                     WriteContext& fromSource, WriteContext& fromCopy, std::set<Key>& seen,
                     std::vector<PrefabOverride>& result) {
        const std::string path = ObjectPath::Relative(copy, root).value_or("");
        // The placement's own active state, tag and transform are written in the record by
        // Placement, so at the root only the components are compared.
        if (&copy != &root) {
            if (source.activeSelf() != copy.activeSelf()) {
                Add(seen, result, {path, "", 0, "active", Json(copy.activeSelf())});
            }
            if (source.tag != copy.tag) {
                Add(seen, result, {path, "", 0, "tag", Json(copy.tag)});
            }
            for (std::string_view part : TransformParts) {
                std::optional<Json> now = TransformFields::ReadField(copy.transform(), part);
                // Each part is compared and written whole: moving an object along x alone saves
                // all three numbers of localPosition.
                if (TransformFields::ReadField(source.transform(), part) != now) {
                    Add(seen, result, {path, "Transform", 0, std::string(part), *now});
                }
            }
        }
        const auto& sourceComponents = source.Components();
        const auto& copyComponents = copy.Components();
        // Components are paired by position. If the copy has an extra one in front, A and B of the
        // source meet X and A of the copy; the types differ, so both pairs are skipped.
        for (size_t i = 1; i < sourceComponents.size() && i < copyComponents.size(); ++i) {
            const Component& original = *sourceComponents[i];
            const Component& changed = *copyComponents[i];
            // Named, not bound: a lambda below takes them, and not every compiler lets it take a structured binding.
            const auto address = Address(changed);
            const auto type = address.first;
            const auto index = address.second;
            if (type == nullptr || TypeRegistry::Of(original) != type) {
                continue;
            }
            const void* originalSelf = type->FromComponent(original);
            const void* changedSelf = type->FromComponent(changed);
            // The cast only satisfies the signature: both sides are just read.
            type->ForEachFieldOfBoth(
                originalSelf, const_cast<void*>(changedSelf),
                [&](const FieldInfo& field, const void* before, void* after) {
                    if (!field.saved() || field.Read(before, fromSource) == field.Read(after, fromCopy)) {
                        return;
                    }
                    _context.where = ObjectPath::Absolute(copy) + " " + type->name() + "." + field.name();
                    // The value is read again through the file's context because saved references
                    // start at the prefab's root: what compared as "Lift" is written as
                    // "Road_01/Lift" for a placement of that name under the root.
                    Add(seen, result, {path, type->name(), index, field.name(), field.Read(after, _context)});
                });
        }
        for (size_t i = 0; i < source.ChildCount() && i < copy.ChildCount(); ++i) {
            Differences(*source.Child(i), *copy.Child(i), root, fromSource, fromCopy, seen, result);
        }
    }

    const Prefab& _prefab;
    // Must stay declared before _context, whose initializer reads it.
    std::string _file;
    FileWriteContext _context;
};

}  // namespace

Json PrefabWriter::Write(const Prefab& prefab) {
    return Writer(prefab).Node(prefab.root());
}

std::string PrefabWriter::ToText(const Prefab& prefab) {
    return JsonLayout::Format(Write(prefab));
}

// The result speaks for writing the text alone: lost references and unsaved components are logged
// while the JSON is made and do not turn it into false.
bool PrefabWriter::Save(const Prefab& prefab, const std::filesystem::path& file, std::string* error) {
    return WriteTextFile(file, ToText(prefab), error);
}

}  // namespace rw
