#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace rw {

class SceneObject;

// Where an object sits in a document's tree, as child indices from the root ({} is the root). Undo and redo
// rebuild the tree, so the editor keeps its selection as an address and finds the object again afterwards.
class ObjectAddress {
public:
    ObjectAddress() = default;
    explicit ObjectAddress(std::vector<size_t> indices) : _indices(std::move(indices)) {}

    // nullopt when `object` is not `root` or below it.
    static std::optional<ObjectAddress> Of(const SceneObject& object, const SceneObject& root);
    // nullptr when the tree no longer has that place.
    SceneObject* Resolve(SceneObject& root) const;

    const std::vector<size_t>& indices() const { return _indices; }
    friend bool operator==(const ObjectAddress&, const ObjectAddress&) = default;

private:
    std::vector<size_t> _indices;
};

}  // namespace rw
