#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/QueuedTriangles.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace rw {

class FogReach;
class GpuTextureCache;
class ProgramCache;
class Light;
class LightFootprint;
class Sky;
class Scene;
class SceneObject;
struct ModelFraming;

// The world behind the UI: the sky gradient, then every active, enabled mesh renderer, lit by the scene's light
// with soft shadows, and fading into the sky with distance. The subjects of the scene's model views are left out
// of it; DrawModel draws one of them on its own, into the framebuffer bound at the time.
class ScenePass {
public:
    // The look of the world around the level.
    struct Atmosphere {
        // The sky at the top of the screen and at its bottom edge (display colours).
        Color skyTop{0.40f, 0.66f, 0.93f, 1.0f};
        Color skyHorizon{0.98f, 0.91f, 0.82f, 1.0f};
        // Metres from the camera where fog begins and where it has swallowed everything.
        float fogStart = 70.0f;
        float fogEnd = 190.0f;
        // How far along the view shadows reach.
        float shadowDistance = 70.0f;
    };

    ScenePass(GpuMeshCache& meshes, GpuTextureCache& textures) : _meshes(meshes), _textures(textures) {}
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    // With a cache, its programs come from and go to it.
    bool Create(std::string& error, const ProgramCache* cache = nullptr);
    // Triangles handed to a CPU rasterizer at a time (see QueuedTriangles): a few megabytes of its binned data.
    // Twice as many cost the window's first frame 1.2 MB more and save the heaviest level about a millisecond a
    // frame (a small part covers few of the screen's tiles, so fewer of the rasterizer's threads share it).
    static constexpr int64_t CpuRasterizerPart = 8192;
    // 0 (a GPU's): the whole frame goes to the driver in one.
    void LimitQueuedTriangles(int64_t limit) { _queued.SetLimit(limit); }
    void Draw(const Scene& scene, const Vector2& drawable);
    // The meshes at or below `subject` through `framing`, without sky, fog or shadows, over whatever the bound
    // framebuffer holds (`size` in its pixels); lit by the light the last Draw found.
    void DrawModel(const SceneObject& subject, const ModelFraming& framing, const Vector2& size);
    void Abandon();

    Atmosphere atmosphere;

private:
    struct DrawItem {
        const GpuMeshCache::Buffers* buffers;
        // What casts its shadow: the mesh's coarser shadow caster, or the mesh itself.
        const GpuMeshCache::Buffers* caster;
        Matrix4x4 model;
        float normalMatrix[9];
        Color color;
        Color emission;
        uint32_t texture;
        // The mesh's bounding sphere in the world.
        Vector3 centre;
        float radius;
        float depth;
    };
    struct View {
        Matrix4x4 viewProjection;
        Vector3 position;
        Vector3 forward;
        float nearDistance;
        float farDistance;
    };
    struct Lighting {
        Vector3 direction;
        Color color;
        Color ambient;
    };

    void Collect(const SceneObject& object);
    static View ViewFor(float aspect);
    Lighting LightingFor() const;
    void DrawSky(const Vector2& drawable) const;
    Color SkyTop() const;
    Color SkyHorizon() const;
    // Makes the shadow map, or a new one when the window's size calls for another; false when the driver
    // refuses it.
    bool ShadowsReady(const Vector2& drawable);
    // Keeps from `items` those whose bounds reach into `viewProjection`'s view.
    static void Cull(const std::vector<DrawItem>& items, const Matrix4x4& viewProjection, std::vector<DrawItem>& kept);
    // Drops from `items` those wholly inside the complete fog, where the sky drawn after them shows the same colour.
    static void LeaveOutFogged(std::vector<DrawItem>& items, const Vector3& eye, const FogReach& reach);
    // The casters in the light's box that can shade something inside `footprint`.
    void DrawShadows(const Matrix4x4& lightViewProjection, const LightFootprint& footprint);
    // Fog from `fog.x` to `fog.y` metres; `shadows` off draws every surface as lit.
    void DrawItems(const std::vector<DrawItem>& items, const View& view, const Lighting& lighting,
                   const Matrix4x4& lightViewProjection, const Vector2& drawable, const Vector2& fog, bool shadows);
    // Starts the rasterizer on the triangles queued so far and waits for the part before them, so that no more
    // than two parts' binned data exist at once: a CPU rasterizer shades slower than the frame is binned, and
    // parts that are only flushed pile up unshaded.
    void HandOverPart();
    void ForgetPartFence();

    GpuMeshCache& _meshes;
    GpuTextureCache& _textures;
    std::unique_ptr<ShaderProgram> _sky;
    std::unique_ptr<ShaderProgram> _lit;
    std::unique_ptr<ShaderProgram> _depth;
    ShadowMap _shadowMap;
    bool _shadowsFailed = false;
    uint32_t _emptyVertexArray = 0;
    uint32_t _sampler = 0;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    // The draw items one pass keeps after culling, made again for each pass.
    std::vector<DrawItem> _kept;
    // Left out of the walk that collects the draw items: the model views' subjects, during the world's pass.
    std::vector<const SceneObject*> _skipped;
    const Light* _light = nullptr;
    // The scene's own sky, found by the last Draw; atmosphere's colours stand in without one.
    const Sky* _sceneSky = nullptr;
    QueuedTriangles _queued{0, [this] { HandOverPart(); }};
    // The fence after the last part handed over (a GLsync), until the next one has been.
    void* _partFence = nullptr;
};

}  // namespace rw
