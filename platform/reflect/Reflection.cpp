/*
 * Walks a type's field list to write, read, copy and scan objects it knows only as a TypeInfo and
 * an untyped pointer. TypeInfo supplies the fields together with the owner pointer that fits each
 * one, and the field does the conversion, with the context carrying errors and reference handling.
 * Writing, reading and copying handle saved fields, while state dumps and reference collection
 * take in unsaved ones too. The RecordValues functions find the TypeInfo from a C++ type first and
 * then run the same operations, so a record nested in a field goes through the same path as a
 * component.
 */
#include "platform/reflect/Reflection.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/reflect/CopyContext.h"
#include "platform/reflect/JsonValue.h"
#include "platform/reflect/ReadContext.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/reflect/ValueTraits.h"
#include "platform/reflect/WriteContext.h"

namespace rw {

namespace {

// Shared by WriteFields and DumpState, which differ only in includeUnsaved. Base fields are
// visited first, so when a derived type repeats a base field's name, the derived value is the one
// left in the object.
Json WriteSelected(const TypeInfo& type, const void* self, WriteContext& context, bool includeUnsaved) {
    Json object = Json::object();
    type.ForEachField(self, [&](const FieldInfo& field, const void* owner) {
        if (field.saved() || includeUnsaved) {
            object[field.name()] = field.Read(owner, context);
        }
    });
    return object;
}

}  // namespace

Json Reflection::WriteFields(const TypeInfo& type, const void* self, WriteContext& context) {
    return WriteSelected(type, self, context, false);
}

void Reflection::ReadFields(const TypeInfo& type, void* self, const Json& object, ReadContext& context,
                            std::initializer_list<std::string_view> reserved) {
    if (!object.is_object()) {
        context.Error(JsonValue::Expected("an object of " + type.name() + " fields", object));
        return;
    }
    // The loop follows the members of the JSON, not the fields of the type, so a field the JSON
    // does not mention keeps its current value.
    for (const auto& [member, value] : object.items()) {
        if (std::find(reserved.begin(), reserved.end(), member) != reserved.end()) {
            continue;
        }
        // The scope has to stay alive until the end of the iteration, because errors reported by
        // field->Write belong to this member.
        auto scope = context.Enter(member);
        auto [field, owner] = type.FindField(self, member);
        // An unsaved field is treated like an unknown one, which agrees with FieldNames leaving it
        // out of the message.
        if (field == nullptr || !field->saved()) {
            if (context.ignoresUnknownFields()) {
                continue;
            }
            context.Error("unknown field '" + member + "' of " + type.name() + "; expected one of " +
                          type.FieldNames());
            continue;
        }
        field->Write(owner, value, context);
    }
}

void Reflection::CopyFields(const TypeInfo& type, const void* from, void* to, const CopyContext& context) {
    type.ForEachFieldOfBoth(from, to, [&context](const FieldInfo& field, const void* fromOwner, void* toOwner) {
        // Unsaved fields of the target keep whatever they held before the copy.
        if (field.saved()) {
            field.Copy(fromOwner, toOwner, context);
        }
    });
}

void Reflection::CollectReferences(const TypeInfo& type, const void* self, std::vector<Object*>& found) {
    type.ForEachField(self,
                      [&found](const FieldInfo& field, const void* owner) { field.CollectReferences(owner, found); });
}

Json Reflection::DumpState(const Component& component) {
    const TypeInfo* type = TypeRegistry::Of(component);
    if (type == nullptr) {
        return Json(nullptr);
    }
    WriteContext absolutePaths;
    // FromComponent is needed because the Component part of an object may sit at another address
    // than the object itself, and the fields expect a pointer to the registered type.
    return WriteSelected(*type, type->FromComponent(component), absolutePaths, true);
}

Json RecordValues::ToJson(std::type_index type, const void* record, WriteContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr) {
        // There is no error channel in a WriteContext parameter here, so the problem goes to the
        // log and null takes the record's place.
        Log::Error(std::string("Reflection: a record of type ") + type.name() +
                   " cannot be written: it is not registered with RW_REFLECT.");
        return Json(nullptr);
    }
    return Reflection::WriteFields(*info, record, context);
}

void RecordValues::FromJson(std::type_index type, void* record, const Json& json, ReadContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr) {
        context.Error(std::string("the record type ") + type.name() + " is not registered (RW_REFLECT)");
        return;
    }
    Reflection::ReadFields(*info, record, json, context);
}

bool RecordValues::Copy(std::type_index type, const void* from, void* to, const CopyContext& context) {
    const TypeInfo* info = TypeRegistry::Find(type);
    if (info == nullptr) {
        // Nothing has been copied at this point; the result tells the caller so, and no error is
        // reported here.
        return false;
    }
    Reflection::CopyFields(*info, from, to, context);
    return true;
}

void RecordValues::CollectReferences(std::type_index type, const void* record, std::vector<Object*>& found) {
    if (const TypeInfo* info = TypeRegistry::Find(type)) {
        Reflection::CollectReferences(*info, record, found);
    }
}

}  // namespace rw
