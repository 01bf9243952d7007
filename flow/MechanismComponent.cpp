/*
 * Reads each joint from its own assigned renderer through the base class's WorldVertex, which also
 * handles an empty reference. Neither override calls GetMesh, so the renderer on the piece's own
 * object is not used as a substitute.
 */
#include "flow/MechanismComponent.h"

#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

RW_REFLECT(MechanismComponent) {
    Base<LevelComponent>();
    Field("InVertexMesh", &MechanismComponent::InVertexMesh).Heading("Mechanism");
    Field("OutVertexMesh", &MechanismComponent::OutVertexMesh);
}

Vector3 MechanismComponent::GetInVertex() {
    return WorldVertex(InVertexMesh.Get(), In, "In", "InVertexMesh is empty");
}

Vector3 MechanismComponent::GetOutVertex() {
    return WorldVertex(OutVertexMesh.Get(), Out, "Out", "OutVertexMesh is empty");
}

}  // namespace rw
