#include "platform/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/FontFinder.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GpuMeshCache.h"
#include "platform/render/GpuTextureCache.h"
#include "platform/render/PngWriter.h"
#include "platform/render/ScenePass.h"
#include "platform/render/UiDrawList.h"
#include "platform/render/UiPass.h"
#include "platform/render/Window.h"
#include "platform/ui/Screen.h"

namespace rw {

namespace {

// Meshes of levels that were replaced give their GPU copies back this often.
constexpr uint64_t PruneFrames = 600;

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
            meshes.Abandon();
            textures.Abandon();
            window = nullptr;
            rendered = false;
            return false;
        }
        window->MakeCurrent();
        return true;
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

bool Renderer::Attach(Window& window, std::string& error) {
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
    const bool ready =
        impl->atlas.Open(*fonts, why) && impl->world.Create(why) && impl->ui.Create(impl->atlas.size(), why);
    if (!ready) {
        error = "the renderer cannot start: " + why;
        return false;
    }
    _impl = std::move(impl);
    return true;
}

bool Renderer::attached() const {
    return _impl && _impl->window != nullptr && !_impl->windowLifetime.expired();
}

void Renderer::Render() {
    if (!_impl || !_impl->WindowAlive()) {
        return;
    }
    const Vector2 drawable = _impl->window->drawableSize();
    if (drawable.x < 1.0f || drawable.y < 1.0f) {
        return;
    }
    _impl->world.Draw(_scene, drawable);
    _impl->atlas.BeginFrame();
    _impl->drawList.Build(_scene, &_impl->atlas);
    _impl->ui.Draw(_impl->drawList, _impl->atlas, _impl->textures, Screen::Size());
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
