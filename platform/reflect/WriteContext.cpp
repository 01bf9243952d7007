/*
 * Turns a reference to an object or component into the JSON that names it. A component reference
 * starts as its object's reference and gains the type and, if needed, an index, so both kinds
 * share one rule for paths and for targets outside the root.
 */
#include "platform/reflect/WriteContext.h"

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/ObjectPath.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"

namespace rw {

Json WriteContext::ObjectRef(const SceneObject& target) {
    if (_root == nullptr) {
        return Json{{"ref", ObjectPath::Absolute(target)}};
    }
    std::optional<std::string> path = ObjectPath::Relative(target, *_root);
    if (!path) {
        return Outside(target);
    }
    return Json{{"ref", *path}};
}

Json WriteContext::ComponentRef(const Component& target) {
    Json ref = ObjectRef(target.gameObject());
    // Outside can yield something other than an object, such as null, which cannot take the keys
    // below.
    if (!ref.is_object()) {
        return ref;
    }
    // Handled before the registry lookup, so a Transform needs no registration.
    if (dynamic_cast<const Transform*>(&target) != nullptr) {
        ref["component"] = "Transform";
        return ref;
    }
    const TypeInfo* type = TypeRegistry::Of(target);
    if (type == nullptr) {
        Log::Error("Reflection: a reference to a component of '" + ObjectPath::Absolute(target.gameObject()) + "' (" +
                   typeid(target).name() + ") cannot be written: its type is not registered with RW_REFLECT.");
        return Json(nullptr);
    }
    ref["component"] = type->name();
    // Counts matching components ahead of the target: for BoxCollider, Spline, BoxCollider, the
    // last gets index 1.
    int64_t index = 0;
    for (const auto& other : target.gameObject().Components()) {
        if (other.get() == &target) {
            break;
        }
        index += type->IsInstance(*other) ? 1 : 0;
    }
    if (index > 0) {
        ref["index"] = index;
    }
    return ref;
}

Json WriteContext::Outside(const SceneObject&) {
    return Json(nullptr);
}

}  // namespace rw
