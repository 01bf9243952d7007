#pragma once

#include <string>

#include "platform/assets/AssetRef.h"
#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/core/Component.h"

namespace rw {

// Draws a mesh with a material at its object's transform. Headless runs keep it as data: the paint code sets
// `material`, and the windowed renderer draws what it holds.
class MeshRenderer : public Component {
public:
    AssetRef<Mesh> mesh;
    // Shared and read-only; a renderer that changes how its surface looks holds its own copy
    // (Material::CreateInstance).
    AssetRef<Material> material;

    // "Body (MeshRenderer)": the object's name and the kind, as the diagnostic lines show a renderer.
    std::string ToString() const;
};

}  // namespace rw
