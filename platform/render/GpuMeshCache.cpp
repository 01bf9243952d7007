/*
 * Keeps one vertex array with its two buffers for each mesh, keyed by the mesh's address and
 * guarded by a weak pointer that tells whether the mesh is still the same one. Get checks and
 * uploads a mesh on first request and afterwards only looks it up; Prune drops the entries whose
 * mesh has died. Apart from Abandon, the work that creates or deletes buffers needs the GL context
 * current. Once the context is lost, Abandon has to run before the destructor, which would
 * otherwise delete names that no longer exist.
 */
#include "platform/render/GpuMeshCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/assets/Mesh.h"
#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/MeshRenderer.h"

namespace rw {

namespace {

// Position, normal and texture coordinate, interleaved.
constexpr GLsizei VertexFloats = 8;

// The centre of the mesh's box and the farthest vertex from it: not the tightest sphere, but one pass over the
// vertices and never too small.
void Bound(const Mesh& mesh, Vector3& centre, float& radius) {
    // The caller's centre and radius stay as they were.
    if (mesh.vertices.empty()) {
        return;
    }
    Vector3 low = mesh.vertices.front();
    Vector3 high = low;
    for (const Vector3& vertex : mesh.vertices) {
        low = Vector3(std::min(low.x, vertex.x), std::min(low.y, vertex.y), std::min(low.z, vertex.z));
        high = Vector3(std::max(high.x, vertex.x), std::max(high.y, vertex.y), std::max(high.z, vertex.z));
    }
    centre = (low + high) * 0.5f;
    float farthest = 0.0f;
    // Squared distances are enough for the comparison, so one root is taken at the end. Vertices
    // (0,0,0), (4,0,0) and (0,3,0) give the centre (2, 1.5, 0) and the radius 2.5.
    for (const Vector3& vertex : mesh.vertices) {
        farthest = std::max(farthest, (vertex - centre).SqrMagnitude());
    }
    radius = std::sqrt(farthest);
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [key, entry] : _entries) {
        Delete(entry.buffers);
    }
}

// The pointer leads into the map and holds until this mesh's entry is erased. Only the mesh's
// identity is compared, so changes made to its data after the upload do not reach the GPU.
const GpuMeshCache::Buffers* GpuMeshCache::Get(const std::shared_ptr<const Mesh>& mesh, const MeshRenderer& owner) {
    if (!mesh) {
        return nullptr;
    }
    auto found = _entries.find(mesh.get());
    // A new mesh at the address of one that is gone is a different mesh.
    if (found != _entries.end() && found->second.mesh.lock() != mesh) {
        Delete(found->second.buffers);
        _entries.erase(found);
        found = _entries.end();
    }
    if (found == _entries.end()) {
        Entry entry;
        entry.mesh = mesh;
        std::string why;
        // Upload reads a normal and a texture coordinate for every vertex, so the check has to
        // come first. The entry is stored even when it fails, which keeps the error from being
        // logged again.
        if (!mesh->IsValid(&why)) {
            const std::string name = mesh->path.empty() ? mesh->name : mesh->path;
            Log::Error(owner.ToString() + ": the mesh '" + name + "' cannot be drawn (" + why + "); it is skipped");
        } else if (!mesh->triangles.empty()) {
            entry.buffers = Upload(*mesh);
            entry.drawable = true;
        }
        found = _entries.emplace(mesh.get(), entry).first;
    }
    return found->second.drawable ? &found->second.buffers : nullptr;
}

GpuMeshCache::Buffers GpuMeshCache::Upload(const Mesh& mesh) {
    std::vector<float> interleaved;
    interleaved.reserve(mesh.vertices.size() * VertexFloats);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        interleaved.insert(interleaved.end(),
                           {mesh.vertices[i].x, mesh.vertices[i].y, mesh.vertices[i].z, mesh.normals[i].x,
                            mesh.normals[i].y, mesh.normals[i].z, mesh.uv[i].x, mesh.uv[i].y});
    }
    Buffers buffers;
    glGenVertexArrays(1, &buffers.vertexArray);
    // Bound before the buffers because the vertex array records the index buffer and the attribute
    // layout set below.
    glBindVertexArray(buffers.vertexArray);
    glGenBuffers(1, &buffers.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffers.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &buffers.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.triangles.size() * sizeof(uint32_t)),
                 mesh.triangles.data(), GL_STATIC_DRAW);
    // A vertex is 32 bytes: position at 0, normal at 12, texture coordinate at 24. Locations 0, 1
    // and 2 have to match the inputs of the shaders that draw it.
    const GLsizei stride = VertexFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    // Unbound so that a later index buffer binding does not replace the one recorded here.
    glBindVertexArray(0);
    buffers.indexCount = static_cast<int32_t>(mesh.triangles.size());
    Bound(mesh, buffers.boundsCentre, buffers.boundsRadius);
    return buffers;
}

// A zero vertex array marks an entry that was never uploaded. Resetting the names makes a second
// call do nothing.
void GpuMeshCache::Delete(Buffers& buffers) {
    if (buffers.vertexArray != 0) {
        glDeleteVertexArrays(1, &buffers.vertexArray);
        glDeleteBuffers(1, &buffers.vertexBuffer);
        glDeleteBuffers(1, &buffers.indexBuffer);
    }
    buffers = Buffers();
}

void GpuMeshCache::Prune() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.mesh.expired()) {
            Delete(it->second.buffers);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuMeshCache::Abandon() {
    // Buffers has no destructor, so dropping the entries makes no GL calls; the next Get uploads
    // each mesh again.
    _entries.clear();
}

}  // namespace rw
