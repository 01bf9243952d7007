/*
 * The display name is built from the owning object's name on every call, so a renamed object shows
 * at once.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/core/SceneObject.h"
#include "platform/reflect/Reflect.h"

namespace rw {

RW_REFLECT(MeshRenderer) {
    Field("mesh", &MeshRenderer::mesh);
    Field("material", &MeshRenderer::material);
}

std::string MeshRenderer::ToString() const {
    return gameObject().name + " (MeshRenderer)";
}

}  // namespace rw
