#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "platform/render/MeshRenderer.h"
#include "platform/splines/Spline.h"

namespace rw {

template <class T>
struct Reflector;

// The joints of a road piece, for the level tools and the editor that snap pieces end to end: the piece's spline,
// the spline of the piece that follows, and two vertices of the piece's road mesh, where the road enters (`In`) and
// leaves (`Out`) it. The game itself never asks: the car finds its way through the border volumes.
//
// The road mesh is the MeshRenderer on the piece's own object; its vertices are read in the object's space and
// answered in world space, so a piece moved or turned on the scene answers its joints where they now are.
class LevelComponent : public Component {
public:
    // Vertex indices into the road mesh. A piece's joints are matching vertices of its road (the generated pieces
    // use the left edge of the road's top, seen driving forward), so the exit of one piece is where the next one's
    // entry goes.
    int32_t In = 0;
    int32_t Out = 0;

    Spline* GetSpline() const { return spline.Get(); }
    Spline* GetNextSpline() const { return nextSpline.Get(); }
    void SetNextSpline(Spline* next) { nextSpline = next; }

    // Where the road enters and leaves the piece, in world space. A vertex that cannot be read (no road mesh, an
    // index outside it) is reported once and answered with the piece's own position.
    virtual Vector3 GetInVertex();
    virtual Vector3 GetOutVertex();
    // Finds the road mesh on the piece's own object; GetInVertex and GetOutVertex call it on first use.
    virtual void GetMesh();

    // The road mesh found so far; nullptr before the first use (or when the object has none).
    const MeshRenderer* FoundMesh() const { return mesh.Get(); }

protected:
    // Vertex `index` of the renderer's mesh, moved by the renderer's object into world space. A vertex that
    // cannot be read is reported once, naming the joint (`role`: "In", "Out") and, without a renderer, saying
    // what is missing (`noRenderer`); the answer is then this component's own position.
    Vector3 WorldVertex(const MeshRenderer* renderer, int32_t index, std::string_view role,
                        std::string_view noRenderer);

private:
    friend struct Reflector<LevelComponent>;

    Vector3 ReportUnreadable(std::string_view role, const std::string& why);

    Ref<Spline> spline;
    Ref<Spline> nextSpline;
    // Looked up on first use, never stored with the piece.
    Ref<MeshRenderer> mesh;
    bool _reportedUnreadable = false;
};

}  // namespace rw
