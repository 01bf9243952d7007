#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace rw {

class AssetSource;

// Triangles with a normal and a texture coordinate per vertex. Each triangle (a, b, c) of `triangles` is wound so
// that Cross(b - a, c - a) points out of its front face, the side its normals face.
class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<uint32_t> triangles;
    // The same shape with fewer steps round its curves, for the shadow pass: the shadow of a 3 cm rounding, or of a
    // coin's rim in 32 faces, is finer than a texel of the shadow map, and a CPU rasterizer pays for every triangle
    // it is given. Made by the mesh file; nullptr: the mesh casts as it is.
    std::shared_ptr<const Mesh> shadowCaster;

    std::string KindName() const override { return "Mesh"; }
    // Same number of vertices, normals and texture coordinates, whole triangles, every index in range. `why`
    // says what is wrong.
    bool IsValid(std::string* why = nullptr) const;
    // Normals from the faces around each vertex, for meshes given without them.
    void RecalculateNormals();

    // A mesh file: a generated shape or listed vertices (MeshFile).
    static std::shared_ptr<Asset> LoadAsset(AssetSource& source);
};

}  // namespace rw
