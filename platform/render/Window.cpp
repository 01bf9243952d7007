#include "platform/render/Window.h"

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/render/Gl.h"
#include "platform/ui/Screen.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserDevice.h"
#endif

namespace rw {

namespace {

std::string SdlReason() {
    const char* reason = SDL_GetError();
    return reason != nullptr && reason[0] != '\0' ? reason : "no reason given";
}

void AskForContext(int32_t samples) {
#ifdef __EMSCRIPTEN__
    // OpenGL ES 3.0 is WebGL 2.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
}

}  // namespace

bool Window::OpenSoftwareWindow(const Options& options, uint32_t flags) {
    AskForContext(0);
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, (flags & ~SDL_WINDOW_SHOWN) | SDL_WINDOW_HIDDEN);
    _context = _window != nullptr ? SDL_GL_CreateContext(_window) : nullptr;
    if (_context != nullptr && GlDrawsOnCpu()) {
        if (!options.hidden) {
            SDL_ShowWindow(_window);
        }
        return true;
    }
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
        _context = nullptr;
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        _window = nullptr;
    }
    return false;
}

std::unique_ptr<Window> Window::Open(const Options& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = "no display available: " + SdlReason();
        return nullptr;
    }
    std::unique_ptr<Window> window(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Edges of roads and cars shimmer badly on a phone-sized view without multisampling, so ask for it first and
    // settle for none when the driver has no such visual. A CPU rasterizer gets none either: multisampled, it
    // takes up to a second over some of the cars' small bevelled parts, where without it a frame takes 25 ms.
    // Which renderer it is shows only once a context exists, and a CPU rasterizer's context is slow to make (it
    // starts its threads and compiler), so a hidden single-sampled one asks first and is kept when it is one.
    std::string reason;
#ifdef __EMSCRIPTEN__
    const bool software = false;
    const std::vector<int32_t> tries =
        BrowserDevice::DrawsOnCpu() ? std::vector<int32_t>{0} : std::vector<int32_t>{4, 0};
#else
    const bool software = window->OpenSoftwareWindow(options, flags);
    const std::vector<int32_t> tries{4, 0};
#endif
    for (const int32_t samples : tries) {
        if (software) {
            break;
        }
        AskForContext(samples);
        window->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                           options.width, options.height, flags);
        if (window->_window == nullptr) {
            reason = "the window could not be made: " + SdlReason();
            continue;
        }
        window->_context = SDL_GL_CreateContext(window->_window);
        if (window->_context != nullptr && (samples == 0 || !GlDrawsOnCpu())) {
            break;
        }
        reason = window->_context != nullptr ? "software renderer" : SdlReason();
        if (window->_context != nullptr) {
            SDL_GL_DeleteContext(window->_context);
            window->_context = nullptr;
        }
        SDL_DestroyWindow(window->_window);
        window->_window = nullptr;
    }
    if (window->_context == nullptr) {
        error = "OpenGL 3.3 is not available: " + reason;
        return nullptr;
    }
#ifndef __EMSCRIPTEN__
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available: the driver gives version " + std::to_string(epoxy_gl_version() / 10) +
                "." + std::to_string(epoxy_gl_version() % 10);
        return nullptr;
    }
#endif
    int buffers = 0;
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    window->_samples = buffers > 0 ? samples : 0;
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces every frame; there is no swap interval to set before its loop runs.
    window->_vsync = true;
#else
    window->_vsync = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->_vsync) {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    window->SyncScreen();
    return window;
}

Window::~Window() {
    if (_context != nullptr) {
        SDL_GL_DeleteContext(_context);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
    }
    // Each Open took one reference on SDL's video; SDL shuts it down when the last is given back.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Vector2 Window::drawableSize() const {
    int width = 0;
    int height = 0;
    SDL_GL_GetDrawableSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

Vector2 Window::windowSize() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    return {static_cast<float>(width), static_cast<float>(height)};
}

uint32_t Window::id() const {
    return SDL_GetWindowID(_window);
}

void Window::SyncScreen() {
    const Vector2 drawable = drawableSize();
    const Vector2 points = windowSize();
    if (drawable.x <= 0.0f || drawable.y <= 0.0f) {
        // Minimised: the UI keeps the last size it had.
        return;
    }
    Screen::SetSize(static_cast<int32_t>(drawable.x), static_cast<int32_t>(drawable.y));
    if (points.x > 0.0f) {
        Screen::SetDpiScale(drawable.x / points.x);
    }
}

void Window::Present() {
    SDL_GL_SwapWindow(_window);
}

void Window::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, _context);
}

}  // namespace rw
