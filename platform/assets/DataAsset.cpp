/*
 * Names a data asset after its object's runtime type, falling back to "DataAsset" when that type
 * is not registered.
 */
#include "platform/assets/DataAsset.h"

#include <typeinfo>

#include "platform/reflect/TypeRegistry.h"

namespace rw {

std::string DataAsset::KindName() const {
    const TypeInfo* type = TypeRegistry::Find(std::type_index(typeid(*this)));
    return type != nullptr ? type->name() : std::string("DataAsset");
}

}  // namespace rw
