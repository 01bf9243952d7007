#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/math/Vector2.h"

struct SDL_Window;

namespace rw {

// The game's one SDL window with an OpenGL 3.3 core context (loaded through libepoxy). Portrait, resizable and
// high-DPI aware; a multisampled back buffer when the driver gives one.
class Window {
public:
    struct Options {
        std::string title = "Roadwright";
        // In window points.
        int32_t width = 540;
        int32_t height = 960;
        bool vsync = true;
        // Never shown on the desktop: screenshots and tests.
        bool hidden = false;
    };

    // nullptr with `error` set to one line ("no display available: <why>", or "OpenGL 3.3 is not available: ...")
    // when it cannot open; never crashes, also without a display.
    static std::unique_ptr<Window> Open(const Options& options, std::string& error);
    // Destroys the context and the window; SDL's video goes when the last window does.
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Pixels of the back buffer (high-DPI aware).
    Vector2 drawableSize() const;
    // Points, the unit pointer events come in.
    Vector2 windowSize() const;
    // SDL's id, for matching events to this window.
    uint32_t id() const;
    // Whether a swap interval of 1 was accepted.
    bool vsync() const { return _vsync; }
    // Samples per pixel of the back buffer (0 or 1: none).
    int32_t samples() const { return _samples; }

    // Writes Screen::SetSize(drawable) and Screen::SetDpiScale(drawable / window). Open does it once; call it again
    // on every resize or size-changed event.
    void SyncScreen();
    // Swaps the buffers.
    void Present();
    // Makes this window's context current (it is after Open).
    void MakeCurrent();
    // The SDL window and its GL context, for a program that draws its own interface over the game's renderer
    // (the editor's Dear ImGui backends).
    SDL_Window* sdlWindow() const { return _window; }
    void* glContext() const { return _context; }
    // Expires when the window (and its GL context) is destroyed: what drew into it can tell.
    std::weak_ptr<const void> lifetime() const { return _lifetime; }

private:
    Window() = default;

    // Opens a hidden single-sampled window and keeps it (shown unless asked hidden) when its renderer is a CPU
    // rasterizer; otherwise leaves nothing open and returns false.
    bool OpenSoftwareWindow(const Options& options, uint32_t flags);

    std::shared_ptr<const void> _lifetime = std::make_shared<int>(0);
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _vsync = false;
    int32_t _samples = 0;
};

}  // namespace rw
