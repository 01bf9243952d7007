#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/math/Vector3.h"

namespace rw {

class Mesh;
class MeshRenderer;

// The GPU copies of the meshes in use: each mesh asset goes up once, the first time it is drawn, and stays until
// the asset itself is gone. A mesh that cannot be drawn is reported once and skipped from then on.
class GpuMeshCache {
public:
    struct Buffers {
        uint32_t vertexArray = 0;
        uint32_t vertexBuffer = 0;
        uint32_t indexBuffer = 0;
        int32_t indexCount = 0;
        // A sphere round every vertex, in the mesh's own space.
        Vector3 boundsCentre;
        float boundsRadius = 0.0f;
    };

    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    // nullptr for a mesh with nothing to draw or one that is invalid (`owner` is named in the error; only then, as
    // every renderer asks every frame).
    const Buffers* Get(const std::shared_ptr<const Mesh>& mesh, const MeshRenderer& owner);
    // Deletes the copies of meshes that no longer exist; call now and then.
    void Prune();
    // Forgets every copy without deleting it, once the GL context has gone.
    void Abandon();

private:
    struct Entry {
        std::weak_ptr<const Mesh> mesh;
        Buffers buffers;
        bool drawable = false;
    };

    static void Delete(Buffers& buffers);
    static Buffers Upload(const Mesh& mesh);

    std::unordered_map<const Mesh*, Entry> _entries;
};

}  // namespace rw
