/*
 * Takes ownership of the accessor; the value type must outlive the field.
 */
#include "platform/reflect/FieldInfo.h"

namespace rw {

FieldInfo::FieldInfo(std::string name, const ValueType& type, std::unique_ptr<FieldAccess> access)
    : _name(std::move(name)), _type(&type), _access(std::move(access)) {}

}  // namespace rw
