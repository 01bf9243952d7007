#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/json/Json.h"

namespace rw {

class Component;
class CopyContext;
class Object;
class ReadContext;
class TypeInfo;
class WriteContext;

// The generic operations on reflected values: files, copies, the inspector and traces all go through these, so no
// type writes its own parse, save or copy code. `self` points at an object of `type`.
class Reflection {
public:
    // The saved fields as a JSON object, base fields first: {"speed": 8.0, "target": {"ref": "Car"}}.
    static Json WriteFields(const TypeInfo& type, const void* self, WriteContext& context);
    // Reads each member into the field of that name. Members named in `reserved` belong to the caller ("type");
    // unknown members and bad values are reported through the context and leave their fields as they were.
    static void ReadFields(const TypeInfo& type, void* self, const Json& object, ReadContext& context,
                           std::initializer_list<std::string_view> reserved = {});
    // Copies the saved fields; references to what the context copies are remapped to the copies.
    static void CopyFields(const TypeInfo& type, const void* from, void* to, const CopyContext& context);
    // Everything the fields refer to, saved or not, in field order.
    static void CollectReferences(const TypeInfo& type, const void* self, std::vector<Object*>& found);

    // Every field of a component, saved or not, references as paths from the scene's roots: what a trace dumps.
    // Null for a component whose type is not registered.
    static Json DumpState(const Component& component);
};

}  // namespace rw
