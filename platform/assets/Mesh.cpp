/*
 * Checks that a mesh's arrays agree with one another and rebuilds its normals from its triangles;
 * loading is handed to MeshFile.
 */
#include "platform/assets/Mesh.h"

#include "platform/assets/MeshFile.h"

namespace rw {

// Stops at the first problem found. `why` may be null and is written only on failure. A mesh with
// every array empty passes.
bool Mesh::IsValid(std::string* why) const {
    auto fail = [why](std::string reason) {
        if (why != nullptr) {
            *why = std::move(reason);
        }
        return false;
    };
    if (normals.size() != vertices.size() || uv.size() != vertices.size()) {
        return fail("there are " + std::to_string(vertices.size()) + " vertices but " + std::to_string(normals.size()) +
                    " normals and " + std::to_string(uv.size()) + " texture coordinates");
    }
    if (triangles.size() % 3 != 0) {
        return fail("the triangle list holds " + std::to_string(triangles.size()) + " indices, not a multiple of 3");
    }
    for (size_t i = 0; i < triangles.size(); ++i) {
        // Indices count from zero, so with 4 vertices the largest allowed is 3.
        if (triangles[i] >= vertices.size()) {
            return fail("index " + std::to_string(i) + " is " + std::to_string(triangles[i]) + ", past the " +
                        std::to_string(vertices.size()) + " vertices");
        }
    }
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3::Zero());
    // Testing i + 2 leaves out an incomplete last triangle: with 5 indices only the first three
    // are used.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i];
        const uint32_t b = triangles[i + 1];
        const uint32_t c = triangles[i + 2];
        // IsValid need not have been called first, so a triangle with an index out of range is
        // skipped instead of reading past the vertices.
        if (a >= vertices.size() || b >= vertices.size() || c >= vertices.size()) {
            continue;
        }
        // Unnormalised, so larger faces weigh more.
        const Vector3 face = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        // Each corner sums the faces that share it, which smooths the shading across them. Corners
        // (0,0,0), (1,0,0), (0,1,0) add (0,0,1) to all three.
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vector3& normal : normals) {
        // The sum is zero for a vertex that no triangle uses or whose faces cancel out; it has no
        // direction to normalize, so it gets up.
        normal = normal.SqrMagnitude() > 0.0f ? normal.Normalized() : Vector3::Up();
    }
}

std::shared_ptr<Asset> Mesh::LoadAsset(AssetSource& source) {
    return MeshFile::Load(source);
}

}  // namespace rw
