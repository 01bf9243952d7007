#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/reflect/ValueType.h"

namespace rw {

class CopyContext;
class Object;
class ReadContext;
class WriteContext;

// Reads and writes one field of an owner given as a pointer to the type that declares the field.
class FieldAccess {
public:
    virtual ~FieldAccess() = default;
    virtual Json Read(const void* owner, WriteContext& context) const = 0;
    virtual void Write(void* owner, const Json& value, ReadContext& context) const = 0;
    virtual void Copy(const void* from, void* to, const CopyContext& context) const = 0;
    virtual void CollectReferences(const void* owner, std::vector<Object*>& found) const = 0;
};

// One registered field: its name in files, its value type, the editor's metadata, and generic access to it.
class FieldInfo {
public:
    FieldInfo(std::string name, const ValueType& type, std::unique_ptr<FieldAccess> access);

    const std::string& name() const { return _name; }
    const ValueType& type() const { return *_type; }
    // Editor metadata: a heading drawn above the field, a hint shown on hover, and whether it is shown at all.
    const std::string& heading() const { return _heading; }
    const std::string& hint() const { return _hint; }
    bool visible() const { return _visible; }
    // False for run-time state: kept out of files and copies, still shown to the editor and dumped in traces.
    bool saved() const { return _saved; }

    // `owner` points at the type that registered the field (TypeInfo::ForEachField hands it out).
    Json Read(const void* owner, WriteContext& context) const { return _access->Read(owner, context); }
    void Write(void* owner, const Json& value, ReadContext& context) const { _access->Write(owner, value, context); }
    void Copy(const void* from, void* to, const CopyContext& context) const { _access->Copy(from, to, context); }
    // The objects and components the field refers to, in order (nullptr for an empty reference).
    void CollectReferences(const void* owner, std::vector<Object*>& found) const {
        _access->CollectReferences(owner, found);
    }

private:
    friend class FieldBuilder;

    std::string _name;
    const ValueType* _type;
    std::unique_ptr<FieldAccess> _access;
    std::string _heading;
    std::string _hint;
    bool _visible = true;
    bool _saved = true;
};

}  // namespace rw
