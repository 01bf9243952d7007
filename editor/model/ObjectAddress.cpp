/*
 * Converts between an object and its child indices: Of climbs from the object to the root, Resolve
 * descends again.
 */
#include "editor/model/ObjectAddress.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace rw {

std::optional<ObjectAddress> ObjectAddress::Of(const SceneObject& object, const SceneObject& root) {
    std::vector<size_t> indices;
    for (const SceneObject* at = &object; at != &root; at = at->parent()) {
        // The climb reached the top of a tree without meeting `root`.
        if (at->parent() == nullptr) {
            return std::nullopt;
        }
        indices.push_back(at->transform().GetSiblingIndex());
    }
    // Indices were gathered from the object upwards: {2, 1} becomes {1, 2}, the order Resolve
    // descends in.
    std::reverse(indices.begin(), indices.end());
    return ObjectAddress(std::move(indices));
}

SceneObject* ObjectAddress::Resolve(SceneObject& root) const {
    SceneObject* at = &root;
    for (size_t index : _indices) {
        at = at->Child(index);
        if (at == nullptr) {
            return nullptr;
        }
    }
    return at;
}

}  // namespace rw
