/*
 * Looks reference paths up from the template's root, yielding nullptr until it is set.
 */
#include "platform/prefab/PrefabReadContext.h"

#include "platform/reflect/ObjectPath.h"

namespace rw {

SceneObject* PrefabReadContext::ResolveObject(std::string_view path) {
    return _root != nullptr ? ObjectPath::Resolve(*_root, path) : nullptr;
}

}  // namespace rw
