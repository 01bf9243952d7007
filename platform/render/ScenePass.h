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
#include "platform/render/ShaderProgram.h"
#include "platform/render/ShadowMap.h"

namespace rw {

class GpuTextureCache;
class Light;
class Scene;
class SceneObject;

// The world behind the UI: the sky gradient, then every active, enabled mesh renderer, lit by the scene's light
// with soft shadows, and fading into the sky with distance.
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

    static constexpr int32_t ShadowMapSize = 2048;

    ScenePass(GpuMeshCache& meshes, GpuTextureCache& textures) : _meshes(meshes), _textures(textures) {}
    ~ScenePass();
    ScenePass(const ScenePass&) = delete;
    ScenePass& operator=(const ScenePass&) = delete;

    bool Create(std::string& error);
    void Draw(const Scene& scene, const Vector2& drawable);
    void Abandon();

    Atmosphere atmosphere;

private:
    struct DrawItem {
        const GpuMeshCache::Buffers* buffers;
        Matrix4x4 model;
        float normalMatrix[9];
        Color color;
        Color emission;
        uint32_t texture;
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
    void DrawShadows(const Matrix4x4& lightViewProjection) const;
    void DrawItems(const std::vector<DrawItem>& items, const View& view, const Lighting& lighting,
                   const Matrix4x4& lightViewProjection, const Vector2& drawable) const;

    GpuMeshCache& _meshes;
    GpuTextureCache& _textures;
    std::unique_ptr<ShaderProgram> _sky;
    std::unique_ptr<ShaderProgram> _lit;
    std::unique_ptr<ShaderProgram> _depth;
    ShadowMap _shadowMap;
    bool _shadows = false;
    uint32_t _emptyVertexArray = 0;
    uint32_t _sampler = 0;
    std::vector<DrawItem> _opaque;
    std::vector<DrawItem> _transparent;
    const Light* _light = nullptr;
};

}  // namespace rw
