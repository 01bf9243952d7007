#pragma once

#include <cstdint>
#include <utility>

#include "platform/assets/Mesh.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

// The steps every generated shape is built from. Internal to the mesh generator's files.
namespace rw::mesh_parts {

inline uint32_t Index(const Mesh& mesh) {
    return static_cast<uint32_t>(mesh.vertices.size());
}

inline void AddVertex(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.vertices.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uv.push_back(uv);
}

// Winds the triangle to face the way its vertices' normals face, whatever order the caller listed them in.
inline void AddTriangle(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c) {
    const Vector3 face = Vector3::Cross(mesh.vertices[b] - mesh.vertices[a], mesh.vertices[c] - mesh.vertices[a]);
    const Vector3 facing = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vector3::Dot(face, facing) < 0.0f) {
        std::swap(b, c);
    }
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// Corners in order around the quad.
inline void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

}  // namespace rw::mesh_parts
