#pragma once

#include "flow/LevelComponent.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

// The joints of a mechanism piece. Its road enters and leaves on parts that move (a bridge's two leaves, a lift's
// platform, a turntable's curve), so `In` is a vertex of one mesh and `Out` of another, each read through its own
// object: the joints follow the parts wherever the mechanism has moved them, apart from the piece if need be.
class MechanismComponent : public LevelComponent {
public:
    // The mesh that carries the entry vertex `In`.
    Ref<MeshRenderer> InVertexMesh;
    // The mesh that carries the exit vertex `Out`.
    Ref<MeshRenderer> OutVertexMesh;

    Vector3 GetInVertex() override;
    Vector3 GetOutVertex() override;
};

}  // namespace rw
