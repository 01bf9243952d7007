#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FontFinder.h"
#include "platform/render/Gl.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/ModelFraming.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ProgramCache.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/ScenePass.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/UiPass.h"
#include "platform/render/Window.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/Screen.h"

namespace rw {

namespace {

// Meshes of levels that were replaced give their GPU copies back this often.
constexpr uint64_t PruneFrames = 600;
// Model views are drawn at twice their size on each axis and filtered down by the UI pass, which smooths their
// edges without multisampling.
constexpr float ViewSupersampling = 2.0f;
constexpr float LargestViewSide = 4096.0f;

}  // namespace

// Everything that lives in the window's GL context. Members are destroyed in reverse order, passes before the
// caches they draw from.
class Renderer::Impl {
public:
    Window* window = nullptr;
    std::weak_ptr<const void> windowLifetime;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    GlyphAtlas atlas;
    ScenePass world{meshes, textures};
    UiPass ui;
    UiDrawList drawList;
    // One picture per model view shown last frame, kept while the view keeps showing.
    std::unordered_map<const ModelView*, std::unique_ptr<RenderTarget>> views;
    uint64_t frames = 0;
    bool rendered = false;
    bool reportedGlError = false;

    // True while the window this renderer draws into still exists; makes its context current.
    bool WindowAlive() {
        if (window == nullptr) {
            return false;
        }
        if (windowLifetime.expired()) {
            world.Abandon();
            ui.Abandon();
            for (auto& [view, target] : views) {
                target->Abandon();
            }
            meshes.Abandon();
            textures.Abandon();
            window = nullptr;
            rendered = false;
            return false;
        }
        window->MakeCurrent();
        return true;
    }

    // Draws every model view the draw list shows into its picture, then binds the back buffer again.
    void DrawViews(const Vector2& drawable) {
        const Vector2 screen = Screen::Size();
        const Vector2 pixels(drawable.x / std::max(screen.x, 1.0f), drawable.y / std::max(screen.y, 1.0f));
        std::erase_if(views, [this](const auto& entry) {
            return std::none_of(drawList.views().begin(), drawList.views().end(),
                                [&entry](const UiDrawList::DrawnView& shown) { return shown.view == entry.first; });
        });
        for (const UiDrawList::DrawnView& shown : drawList.views()) {
            const Transform* subject = shown.view->subject.Get();
            ModelFraming::Turntable turntable;
            if (subject == nullptr || !ModelFraming::Measure(subject->gameObject(), turntable)) {
                views.erase(shown.view);
                continue;
            }
            const Vector2 size(std::min(std::round(shown.rect.width * pixels.x * ViewSupersampling), LargestViewSide),
                               std::min(std::round(shown.rect.height * pixels.y * ViewSupersampling), LargestViewSide));
            std::unique_ptr<RenderTarget>& target = views[shown.view];
            if (!target) {
                target = std::make_unique<RenderTarget>();
            }
            if (!target->Begin(static_cast<int32_t>(size.x), static_cast<int32_t>(size.y))) {
                continue;
            }
            const ModelView& view = *shown.view;
            const ModelFraming framing =
                ModelFraming::Fit(turntable, subject->localToWorldMatrix(), view.viewEulerAngles,
                                  view.UsableFieldOfView(), view.margin, size.x / size.y);
            world.DrawModel(subject->gameObject(), framing, size);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    }

    uint32_t ViewTexture(const ModelView& view) const {
        const auto found = views.find(&view);
        return found != views.end() ? found->second->texture() : 0;
    }

    void ReportGlError() {
        const GLenum code = glGetError();
        if (code == GL_NO_ERROR || reportedGlError) {
            return;
        }
        reportedGlError = true;
        Log::Error("Renderer: the graphics driver reported error " + std::to_string(code) +
                   " while drawing a frame; later ones are not reported");
    }
};

Renderer::Renderer(Scene& scene) : _scene(scene) {}

Renderer::~Renderer() {
    if (_impl) {
        // Frees the GL objects while the context is still there, or forgets them when it is not.
        _impl->WindowAlive();
    }
}

bool Renderer::Attach(Window& window, std::string& error, const std::filesystem::path& programFolder) {
    window.MakeCurrent();
    std::string why;
    const std::optional<FontFinder::Fonts> fonts = FontFinder::Find(why);
    if (!fonts) {
        error = "the renderer cannot start: " + why;
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = &window;
    impl->windowLifetime = window.lifetime();
    const ProgramCache programs = programFolder.empty() ? ProgramCache() : ProgramCache(programFolder, GlDriverName());
    const bool ready = impl->atlas.Open(*fonts, why) && impl->world.Create(why, &programs) &&
                       impl->ui.Create(impl->atlas.size(), why, &programs);
    if (!ready) {
        error = "the renderer cannot start: " + why;
        return false;
    }
#ifdef __EMSCRIPTEN__
    // WebGL caps how long a page may wait on a fence, so a browser is handed its frames whole.
    impl->world.LimitQueuedTriangles(0);
#else
    impl->world.LimitQueuedTriangles(GlDrawsOnCpu() ? ScenePass::CpuRasterizerPart : 0);
#endif
    _impl = std::move(impl);
    return true;
}

bool Renderer::attached() const {
    return _impl && _impl->window != nullptr && !_impl->windowLifetime.expired();
}

ScenePass::Atmosphere& Renderer::atmosphere() {
    return _atmosphere;
}

void Renderer::Render() {
    if (!_impl || !_impl->WindowAlive()) {
        return;
    }
    const Vector2 drawable = _impl->window->drawableSize();
    if (drawable.x < 1.0f || drawable.y < 1.0f) {
        return;
    }
    _impl->world.atmosphere = _atmosphere;
    _impl->world.Draw(_scene, drawable);
    _impl->atlas.BeginFrame();
    _impl->drawList.Build(_scene, &_impl->atlas);
    _impl->DrawViews(drawable);
    Impl& impl = *_impl;
    _impl->ui.Draw(
        _impl->drawList, _impl->atlas, _impl->textures,
        [&impl](const ModelView& view) { return impl.ViewTexture(view); }, Screen::Size());
    _impl->ReportGlError();
    _impl->rendered = true;
    if (++_impl->frames % PruneFrames == 0) {
        _impl->meshes.Prune();
    }
}

bool Renderer::CaptureFrame(std::vector<uint8_t>& rgba, int32_t& width, int32_t& height) const {
    if (!_impl || !_impl->rendered || !_impl->WindowAlive()) {
        return false;
    }
    const Vector2 size = _impl->window->drawableSize();
    width = static_cast<int32_t>(size.x);
    height = static_cast<int32_t>(size.y);
    if (width <= 0 || height <= 0) {
        return false;
    }
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads the bottom row first; pictures are stored top row first.
    const auto row = static_cast<ptrdiff_t>(width) * 4;
    for (int32_t y = 0; y < height / 2; ++y) {
        std::swap_ranges(rgba.begin() + y * row, rgba.begin() + (y + 1) * row, rgba.begin() + (height - 1 - y) * row);
    }
    // The back buffer's alpha is whatever blending left there; a screenshot is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    return true;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& png, std::string& error) const {
    std::vector<uint8_t> rgba;
    int32_t width = 0;
    int32_t height = 0;
    if (!CaptureFrame(rgba, width, height)) {
        error = png.string() + ": no frame has been rendered to save";
        return false;
    }
    return PngWriter::Write(png, rgba, width, height, error);
}

}  // namespace rw
