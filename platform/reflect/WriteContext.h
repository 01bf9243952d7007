#pragma once

#include "platform/json/Json.h"

namespace rw {

class Component;
class SceneObject;

// Writing reflected values to JSON: how a reference is written. References are paths from `root` (a template's
// root) or, with no root, from the scene's roots; a reference to a component names its registered type and, when
// its object holds several of that type, which one:
//     {"ref": "Road/Spline"}                                  an object
//     {"ref": "Road/Spline", "component": "Spline"}           the first Spline on it
//     {"ref": "", "component": "BoxCollider", "index": 1}     the root's second BoxCollider
class WriteContext {
public:
    explicit WriteContext(const SceneObject* root = nullptr) : _root(root) {}
    virtual ~WriteContext() = default;
    WriteContext(const WriteContext&) = delete;
    WriteContext& operator=(const WriteContext&) = delete;

    Json ObjectRef(const SceneObject& target);
    Json ComponentRef(const Component& target);

    const SceneObject* root() const { return _root; }

protected:
    // A target that is not below the root: the base writes null. Savers report it; comparisons mark it.
    virtual Json Outside(const SceneObject& target);

private:
    const SceneObject* _root;
};

}  // namespace rw
