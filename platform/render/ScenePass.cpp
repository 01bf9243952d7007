#include "platform/render/ScenePass.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "platform/assets/Material.h"
#include "platform/assets/Mesh.h"
#include "platform/camera/Camera.h"
#include "platform/core/Scene.h"
#include "platform/render/FogReach.h"
#include "platform/render/Frustum.h"
#include "platform/render/Gl.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/Light.h"
#include "platform/render/LightFootprint.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelFraming.h"
#include "platform/render/ShaderSources.h"
#include "platform/render/Sky.h"
#include "platform/ui/ModelViewRegistry.h"

namespace rw {

namespace {

// With no light in the scene, an afternoon sun from behind the left shoulder.
const Vector3 DefaultLightEuler{50.0f, -30.0f, 0.0f};
// Casters this far toward the light from the view still throw their shadows into it.
constexpr float CasterMargin = 60.0f;
// A model view is too close to fade into any sky.
const Vector2 NoFog{1.0e6f, 2.0e6f};

void NormalMatrix(const Matrix4x4& model, float (&out)[9]) {
    const Matrix4x4 inverse = model.Inverse();
    // The inverse transpose of the upper 3x3, column by column: column c of the transpose is row c of the inverse.
    for (int32_t column = 0; column < 3; ++column) {
        for (int32_t row = 0; row < 3; ++row) {
            out[column * 3 + row] = inverse(column, row);
        }
    }
}

void SetColor3(int32_t location, const Color& color) {
    glUniform3f(location, color.r, color.g, color.b);
}

// The most the model matrix stretches any direction: a sphere scaled by it still holds the scaled mesh.
float LargestScale(const Matrix4x4& model) {
    float largest = 0.0f;
    for (int32_t column = 0; column < 3; ++column) {
        largest = std::max(largest, Vector3(model(0, column), model(1, column), model(2, column)).Magnitude());
    }
    return largest;
}

Color Scaled(const Color& color, float factor) {
    return {color.r * factor, color.g * factor, color.b * factor, color.a};
}

}  // namespace

ScenePass::~ScenePass() {
    ForgetPartFence();
    if (_emptyVertexArray != 0) {
        glDeleteVertexArrays(1, &_emptyVertexArray);
    }
    if (_sampler != 0) {
        glDeleteSamplers(1, &_sampler);
    }
}

bool ScenePass::Create(std::string& error, const ProgramCache* cache) {
    _sky = ShaderProgram::Build("sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment, error, cache);
    if (!_sky) {
        return false;
    }
    _lit = ShaderProgram::Build("mesh", ShaderSources::MeshVertex, ShaderSources::MeshFragment, error, cache);
    if (!_lit) {
        return false;
    }
    _depth =
        ShaderProgram::Build("shadow depth", ShaderSources::DepthVertex, ShaderSources::DepthFragment, error, cache);
    if (!_depth) {
        return false;
    }
    glGenVertexArrays(1, &_emptyVertexArray);
    glGenSamplers(1, &_sampler);
    glSamplerParameteri(_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glSamplerParameteri(_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A GPU filters along the view for next to nothing; a CPU rasterizer pays several taps per pixel, and Mesa's
    // stalls for seconds on the odd nearly edge-on triangle (one curb, at one moment of a level, took 7 s to draw).
    if (GlHasExtension("GL_EXT_texture_filter_anisotropic") && !GlDrawsOnCpu()) {
        glSamplerParameterf(_sampler, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4.0f);
    }
    _lit->Use();
    glUniform1i(_lit->Uniform("u_albedo"), 0);
    glUniform1i(_lit->Uniform("u_shadowMap"), 1);
    return true;
}

void ScenePass::Abandon() {
    for (std::unique_ptr<ShaderProgram>* program : {&_sky, &_lit, &_depth}) {
        if (*program) {
            (*program)->Abandon();
        }
    }
    _shadowMap.Abandon();
    _partFence = nullptr;
    _emptyVertexArray = 0;
    _sampler = 0;
}

void ScenePass::HandOverPart() {
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (_partFence != nullptr) {
        // A second at most: a part is a few thousand triangles.
        constexpr GLuint64 Patience = 1000000000;
        glClientWaitSync(static_cast<GLsync>(_partFence), 0, Patience);
    }
    ForgetPartFence();
    _partFence = fence;
}

void ScenePass::ForgetPartFence() {
    if (_partFence != nullptr) {
        glDeleteSync(static_cast<GLsync>(_partFence));
        _partFence = nullptr;
    }
}

void ScenePass::Collect(const SceneObject& object) {
    for (const auto& owned : object.Components()) {
        const Component* component = owned.get();
        if (!component->isActiveAndEnabled()) {
            continue;
        }
        if (_light == nullptr && typeid(*component) == typeid(Light)) {
            _light = static_cast<const Light*>(component);
            continue;
        }
        if (_sceneSky == nullptr && typeid(*component) == typeid(Sky)) {
            _sceneSky = static_cast<const Sky*>(component);
            continue;
        }
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component);
        if (renderer == nullptr) {
            continue;
        }
        const std::shared_ptr<const Mesh> mesh = renderer->mesh.shared();
        const GpuMeshCache::Buffers* buffers = _meshes.Get(mesh, *renderer);
        if (buffers == nullptr) {
            continue;
        }
        const Material* material = renderer->material.Get();
        DrawItem item{};
        item.buffers = buffers;
        item.caster = mesh->shadowCaster ? _meshes.Get(mesh->shadowCaster, *renderer) : nullptr;
        if (item.caster == nullptr) {
            item.caster = buffers;
        }
        item.model = object.transform().localToWorldMatrix();
        NormalMatrix(item.model, item.normalMatrix);
        item.centre = item.model.MultiplyPoint3x4(buffers->boundsCentre);
        item.radius = buffers->boundsRadius * LargestScale(item.model);
        item.color = material != nullptr ? material->color : Color::White();
        item.emission = material != nullptr && material->IsKeywordEnabled(Material::EmissionKeyword)
                            ? material->emissionColor
                            : Color::Black();
        item.texture = _textures.Get(material != nullptr ? material->texture.Get() : nullptr);
        (item.color.a < 0.999f ? _transparent : _opaque).push_back(item);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = *object.Child(i);
        if (child.activeInHierarchy() && std::find(_skipped.begin(), _skipped.end(), &child) == _skipped.end()) {
            Collect(child);
        }
    }
}

ScenePass::View ScenePass::ViewFor(float aspect) {
    View view;
    if (const Camera* camera = Camera::main()) {
        view.viewProjection = camera->ViewProjectionMatrix(aspect);
        view.position = camera->transform().position();
        view.forward = camera->transform().forward();
    } else {
        // Nothing to look through yet: from above and behind the start of the road, looking down it.
        const Vector3 eye(0.0f, 16.0f, -14.0f);
        const Quaternion rotation = Quaternion::LookRotation(Vector3(0.0f, 0.0f, 12.0f) - eye);
        view.viewProjection = Matrix4x4::Perspective(55.0f, aspect, 0.3f, 500.0f) *
                              Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) *
                              Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * Matrix4x4::Translate(-eye);
        view.position = eye;
        view.forward = rotation * Vector3::Forward();
    }
    const Matrix4x4 inverse = view.viewProjection.Inverse();
    view.nearDistance = Vector3::Dot(inverse.MultiplyPoint(Vector3(0.0f, 0.0f, -1.0f)) - view.position, view.forward);
    view.farDistance = Vector3::Dot(inverse.MultiplyPoint(Vector3(0.0f, 0.0f, 1.0f)) - view.position, view.forward);
    return view;
}

ScenePass::Lighting ScenePass::LightingFor() const {
    Lighting lighting;
    if (_light != nullptr) {
        lighting.direction = _light->transform().forward();
        lighting.color = Scaled(_light->color, std::max(_light->intensity, 0.0f));
        lighting.ambient = _light->ambientColor;
    } else {
        const Light defaults;
        lighting.direction = Quaternion::Euler(DefaultLightEuler) * Vector3::Forward();
        lighting.color = Scaled(defaults.color, defaults.intensity);
        lighting.ambient = defaults.ambientColor;
    }
    return lighting;
}

void ScenePass::Draw(const Scene& scene, const Vector2& drawable) {
    _opaque.clear();
    _transparent.clear();
    _light = nullptr;
    _sceneSky = nullptr;
    const ModelViewRegistry* views = scene.FindSystem<ModelViewRegistry>();
    _skipped = views != nullptr ? views->Subjects() : std::vector<const SceneObject*>();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        const SceneObject& root = *scene.Root(i);
        if (root.activeInHierarchy() && std::find(_skipped.begin(), _skipped.end(), &root) == _skipped.end()) {
            Collect(root);
        }
    }
    _skipped.clear();
    const View view = ViewFor(drawable.x / drawable.y);
    const Lighting lighting = LightingFor();
    const FogReach fogReach(atmosphere.fogStart, atmosphere.fogEnd);
    Matrix4x4 lightViewProjection;
    const bool shadows = ShadowsReady(drawable);
    if (shadows && !_opaque.empty()) {
        const Matrix4x4 inverse = view.viewProjection.Inverse();
        const float reach = std::min(atmosphere.shadowDistance, view.farDistance);
        lightViewProjection = ShadowMap::Fit(inverse, view.nearDistance, view.farDistance, reach, lighting.direction,
                                             CasterMargin, _shadowMap.size());
        // Receivers are whatever the view shows before the fog has swallowed it, also past the shadow distance
        // where the map still reaches.
        Vector3 seen[8];
        ShadowMap::SliceCorners(inverse, view.nearDistance, view.farDistance, fogReach.completeAt(), seen);
        DrawShadows(lightViewProjection, LightFootprint(seen, lightViewProjection, _shadowMap.size()));
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes face the viewer with their corners clockwise on the screen (the camera's Z flip turns GL's
    // counter-clockwise convention round).
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    const Vector2 fog(atmosphere.fogStart, atmosphere.fogEnd);
    Cull(_opaque, view.viewProjection, _kept);
    LeaveOutFogged(_kept, view.position, fogReach);
    // What surrounds the camera (the ground) goes after the rest, so the depth test turns its hidden pixels away
    // before they are shaded. Everything else keeps the scene's order: surfaces that lie in one plane show the
    // one drawn last, as they always have.
    std::stable_partition(_kept.begin(), _kept.end(), [&view](const DrawItem& item) {
        return (item.centre - view.position).SqrMagnitude() > item.radius * item.radius;
    });
    DrawItems(_kept, view, lighting, lightViewProjection, drawable, fog, shadows);
    // The sky after the solid world, only where nothing solid stands.
    DrawSky(drawable);
    Cull(_transparent, view.viewProjection, _kept);
    LeaveOutFogged(_kept, view.position, fogReach);
    for (DrawItem& item : _kept) {
        item.depth = Vector3::Dot(item.model.MultiplyPoint3x4(Vector3::Zero()) - view.position, view.forward);
    }
    // Glass and other see-through surfaces go last, farthest first, over everything solid.
    std::sort(_kept.begin(), _kept.end(), [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(_kept, view, lighting, lightViewProjection, drawable, fog, shadows);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    ForgetPartFence();
}

bool ScenePass::ShadowsReady(const Vector2& drawable) {
    if (_shadowsFailed) {
        return false;
    }
    const int32_t size = ShadowMap::SizeFor(static_cast<int32_t>(std::max(drawable.x, drawable.y)));
    if (size == _shadowMap.size()) {
        return true;
    }
    // Without a shadow map the world still draws, only flatter.
    std::string ignored;
    _shadowsFailed = !_shadowMap.Create(size, ignored);
    return !_shadowsFailed;
}

void ScenePass::Cull(const std::vector<DrawItem>& items, const Matrix4x4& viewProjection, std::vector<DrawItem>& kept) {
    const Frustum frustum(viewProjection);
    kept.clear();
    for (const DrawItem& item : items) {
        if (frustum.Intersects(item.centre, item.radius)) {
            kept.push_back(item);
        }
    }
}

void ScenePass::LeaveOutFogged(std::vector<DrawItem>& items, const Vector3& eye, const FogReach& reach) {
    std::erase_if(items, [&](const DrawItem& item) { return reach.Hides(eye, item.centre, item.radius); });
}

void ScenePass::DrawModel(const SceneObject& subject, const ModelFraming& framing, const Vector2& size) {
    const Light* light = _light;
    _opaque.clear();
    _transparent.clear();
    if (subject.activeInHierarchy()) {
        Collect(subject);
    }
    _light = light;
    View view;
    view.viewProjection = framing.viewProjection;
    view.position = framing.eye;
    view.forward = framing.forward;
    const Lighting lighting = LightingFor();
    for (DrawItem& item : _transparent) {
        item.depth = Vector3::Dot(item.model.MultiplyPoint3x4(Vector3::Zero()) - view.position, view.forward);
    }
    std::sort(_transparent.begin(), _transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    DrawItems(_opaque, view, lighting, Matrix4x4(), size, NoFog, false);
    // The picture goes on the UI as premultiplied colour: glass keeps its own coverage in the alpha channel, so
    // the card behind the view shows through the windows.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(_transparent, view, lighting, Matrix4x4(), size, NoFog, false);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    ForgetPartFence();
}

Color ScenePass::SkyTop() const {
    return _sceneSky != nullptr ? _sceneSky->skyTop : atmosphere.skyTop;
}

Color ScenePass::SkyHorizon() const {
    return _sceneSky != nullptr ? _sceneSky->skyHorizon : atmosphere.skyHorizon;
}

void ScenePass::DrawSky(const Vector2& drawable) const {
    // At the far plane, the depth test passes only where the clear value is still there.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    _sky->Use();
    SetColor3(_sky->Uniform("u_skyTop"), SkyTop());
    SetColor3(_sky->Uniform("u_skyHorizon"), SkyHorizon());
    glUniform2f(_sky->Uniform("u_viewport"), drawable.x, drawable.y);
    glBindVertexArray(_emptyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
}

void ScenePass::DrawShadows(const Matrix4x4& lightViewProjection, const LightFootprint& footprint) {
    Cull(_opaque, lightViewProjection, _kept);
    std::erase_if(_kept, [&footprint](const DrawItem& item) { return !footprint.Touches(item.centre, item.radius); });
    _shadowMap.Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Roads and decks are single sheets: both sides cast.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    _depth->Use();
    glUniformMatrix4fv(_depth->Uniform("u_lightViewProjection"), 1, GL_FALSE, lightViewProjection.Data());
    // Depth alone is the same in whatever order the casters go, so the copies of each mesh go together.
    std::sort(_kept.begin(), _kept.end(),
              [](const DrawItem& a, const DrawItem& b) { return std::less<>()(a.caster, b.caster); });
    const int32_t models = _depth->Uniform("u_models");
    constexpr size_t Batch = ShaderSources::CastersPerDepthDraw;
    float matrices[Batch * 16];
    for (size_t first = 0; first < _kept.size();) {
        const GpuMeshCache::Buffers* buffers = _kept[first].caster;
        size_t count = 0;
        for (; first + count < _kept.size() && count < Batch && _kept[first + count].caster == buffers; ++count) {
            std::copy_n(_kept[first + count].model.Data(), 16, matrices + count * 16);
        }
        glUniformMatrix4fv(models, static_cast<GLsizei>(count), GL_FALSE, matrices);
        glBindVertexArray(buffers->vertexArray);
        glDrawElementsInstanced(GL_TRIANGLES, buffers->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        _queued.Add(buffers->indexCount / 3 * static_cast<int64_t>(count));
        first += count;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ScenePass::DrawItems(const std::vector<DrawItem>& items, const View& view, const Lighting& lighting,
                          const Matrix4x4& lightViewProjection, const Vector2& drawable, const Vector2& fog,
                          bool shadows) {
    if (items.empty()) {
        return;
    }
    const ShaderProgram& program = *_lit;
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, view.viewProjection.Data());
    glUniformMatrix4fv(program.Uniform("u_lightViewProjection"), 1, GL_FALSE, lightViewProjection.Data());
    const Vector3 toLight = -lighting.direction;
    glUniform3f(program.Uniform("u_toLight"), toLight.x, toLight.y, toLight.z);
    // Light and ambient are given as display colours; the shader lights in linear terms.
    const auto linear = [](const Color& c) {
        return Color(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f), 1.0f);
    };
    SetColor3(program.Uniform("u_lightColor"), linear(lighting.color));
    const Color sky = linear(lighting.ambient);
    // Light bounced up from below is darker and warmer than the sky's.
    SetColor3(program.Uniform("u_skyAmbient"), sky);
    SetColor3(program.Uniform("u_groundAmbient"), Color(sky.r * 0.55f, sky.g * 0.48f, sky.b * 0.42f, 1.0f));
    glUniform3f(program.Uniform("u_cameraPosition"), view.position.x, view.position.y, view.position.z);
    glUniform2f(program.Uniform("u_fog"), fog.x, fog.y);
    glUniform2f(program.Uniform("u_viewport"), drawable.x, drawable.y);
    SetColor3(program.Uniform("u_skyTop"), SkyTop());
    SetColor3(program.Uniform("u_skyHorizon"), SkyHorizon());
    glUniform1i(program.Uniform("u_shadows"), shadows ? 1 : 0);
    glUniform1f(program.Uniform("u_shadowTexel"), 1.0f / static_cast<float>(std::max(_shadowMap.size(), 1)));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, _shadowMap.texture());
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, _sampler);
    const int32_t model = program.Uniform("u_model");
    const int32_t normalMatrix = program.Uniform("u_normalMatrix");
    const int32_t color = program.Uniform("u_color");
    const int32_t emission = program.Uniform("u_emission");
    for (const DrawItem& item : items) {
        glUniformMatrix4fv(model, 1, GL_FALSE, item.model.Data());
        glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, item.normalMatrix);
        glUniform4f(color, item.color.r, item.color.g, item.color.b, item.color.a);
        SetColor3(emission, item.emission);
        glBindTexture(GL_TEXTURE_2D, item.texture);
        glBindVertexArray(item.buffers->vertexArray);
        glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
        _queued.Add(item.buffers->indexCount / 3);
    }
    glBindSampler(0, 0);
    glBindVertexArray(0);
}

}  // namespace rw
