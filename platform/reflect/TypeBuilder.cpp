/*
 * Supplies the name handling for registration: it shortens a spelled class name and logs field
 * names that clash.
 */
#include "platform/reflect/TypeBuilder.h"

#include "platform/core/Log.h"

namespace rw {

std::string ReflectedTypeName(std::string_view spelledName) {
    const size_t colons = spelledName.rfind("::");
    // For "rw::Vehicle" rfind gives 2 and the name starts at 4. Without the npos test, npos + 2
    // would wrap to 1 and cut off a letter.
    std::string_view name = colons == std::string_view::npos ? spelledName : spelledName.substr(colons + 2);
    while (!name.empty() && name.front() == ' ') {
        name.remove_prefix(1);
    }
    return std::string(name);
}

// Must run before the field is added, or it would match itself. It only logs.
void CheckReflectedFieldName(const TypeInfo& type, const std::string& name) {
    if (type.isComponent() && (name == "type" || name == "enabled")) {
        Log::Error("Reflection: " + type.name() + " registers a field named '" + name +
                   "', which component entries in files use for themselves; rename the field.");
    }
    for (const FieldInfo& field : type.ownFields()) {
        if (field.name() == name) {
            Log::Error("Reflection: " + type.name() + " registers the field '" + name + "' twice.");
        }
    }
}

}  // namespace rw
