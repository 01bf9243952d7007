#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/assets/AudioClip.h"
#include "platform/input/SdlEventPump.h"
#include "platform/render/Window.h"

namespace rw {

class GameWorld;
class Scene;

// Everything a windowed run has that a headless one does not: the window and its renderer, the event pump, the
// sound device with the buttons' click, haptics, the background/terminating watch and the ads drawn on the screen.
// GameBoot steps the frames; the session is asked around each one (PumpEvents before, then SaveScreenshot, Present and
// Pace after).
//
// It outlives the world it is attached to, so the renderer's GL objects go while the context is still there.
class WindowSession {
public:
    // The click every button press makes, relative to the assets folder.
    static constexpr const char* ClickSoundPath = "sounds/Click.wav";
    // The folder of the data folder that keeps the renderer's compiled shaders between starts.
    static constexpr const char* ProgramFolder = "programs";

    // Opens the window; nothing, with one line in `error` ("no display available: ..."), when it cannot. Sound
    // and haptics that do not open are reported as warnings and left out; the game plays on without them.
    static std::unique_ptr<WindowSession> Open(const Window::Options& options, std::string& error);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Before the world's main scene is loaded: the renderer (its compiled shaders kept in `dataFolder`, when one is
    // given), the pump, the click sound and the ads' overlay for its scene. False, with why in `error`, when the
    // renderer cannot start.
    bool Attach(GameWorld& world, const std::filesystem::path& dataFolder, std::string& error);

    // Before the attached world goes: lets go of its scene (the click sound, the event pump), so nothing reaches
    // into it once it is gone. The window and its context stay for the renderer to free its GL objects.
    void Detach();

    // Handles the window's pending events; false once the player closed the window or pressed Ctrl+C.
    bool PumpEvents();
    // The frame the last Step rendered, as PNG; before Present.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
    void Present();
    // Without vsync, sleeps until a frame at Time::targetFrameRate has passed since the last Pace (the first
    // call only starts the clock). With vsync Present already waits.
    void Pace();

    Window& window() { return *_window; }

private:
    WindowSession() = default;
    void LoadClick(GameWorld& world);

    std::unique_ptr<Window> _window;
    std::unique_ptr<SdlEventPump> _pump;
    Scene* _scene = nullptr;
    std::shared_ptr<const AudioClip> _click;
    uint64_t _clickObserver = 0;
    std::chrono::steady_clock::time_point _frameStart{};
    bool _paced = false;
};

}  // namespace rw
