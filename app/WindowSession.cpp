/*
 * Opens a window and the devices around it, then ties them to the scene of one game world. Open
 * builds the session, Attach binds the scene's renderer, events and click sound to it, and Detach
 * undoes the parts that reach into the scene. The scene pointer is the shared state: while it is
 * null, Detach does nothing and SaveScreenshot reports an error. A window or renderer that fails
 * stops the start, while a missing sound device or click only logs a warning.
 */
#include "app/WindowSession.h"

#include <thread>

#include "app/GameWorld.h"
#include "platform/ads/LocalAdNetwork.h"
#include "platform/audio/AudioOutput.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/device/AppLifecycle.h"
#include "platform/device/Vibration.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"

namespace rw {

std::unique_ptr<WindowSession> WindowSession::Open(const Window::Options& options, std::string& error) {
    std::unique_ptr<Window> window = Window::Open(options, error);
    if (!window) {
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. The session is made only once
    // the window exists, so its destructor, which closes the devices, does not run for a window
    // that failed.
    std::unique_ptr<WindowSession> session(new WindowSession());
    session->_window = std::move(window);
    std::string why;
    if (!AudioOutput::OpenDevice(why)) {
        Log::Warning("No sound: " + why + ".");
    }
    // Most desktops have no rumble; vibrations are then only counted, as headless.
    Vibration::OpenHaptics();
    AppLifecycle::Install();
    return session;
}

// Detach comes first because the scene still holds an observer that captures this session. The
// window is the first member declared and so the last destroyed, after the pump and the click.
WindowSession::~WindowSession() {
    Detach();
    AppLifecycle::Uninstall();
    Vibration::CloseHaptics();
    AudioOutput::CloseDevice();
}

void WindowSession::Detach() {
    if (_scene == nullptr) {
        return;
    }
    // The observer has to go while the scene pointer is still set. Clearing the pointer at the end
    // makes a second call, such as the destructor's after an explicit Detach, return at once.
    if (Input* input = _scene->FindSystem<Input>()) {
        input->RemoveClickObserver(_clickObserver);
    }
    _pump.reset();
    _scene = nullptr;
}

bool WindowSession::Attach(GameWorld& world, const std::filesystem::path& dataFolder, std::string& error) {
    Scene& scene = world.scene();
    // An empty data folder stays empty here; joining it with the program folder would give a
    // relative path in the working directory instead.
    const std::filesystem::path programs = dataFolder.empty() ? dataFolder : dataFolder / ProgramFolder;
    if (!scene.System<Renderer>().Attach(*_window, error, programs)) {
        return false;
    }
    // Set only after the renderer has started, so a failed Attach leaves the session detached.
    _scene = &scene;
    _pump = std::make_unique<SdlEventPump>(scene);
    _pump->onResize = [this] { _window->SyncScreen(); };
    // The ads the game shows are drawn over it, marked as test ads.
    scene.System<LocalAdNetwork>().ShowOnScreen();
    LoadClick(world);
    return true;
}

void WindowSession::LoadClick(GameWorld& world) {
    std::string why;
    _click = world.assets().Load<AudioClip>(ClickSoundPath, &why);
    if (!_click) {
        Log::Warning(std::string("No click sound: ") + ClickSoundPath + " cannot be loaded (" + why +
                     "); buttons stay silent.");
        return;
    }
    // The callback uses this session's clip, so the id is kept for Detach to remove it before the
    // session goes.
    _clickObserver = world.scene().System<Input>().AddClickObserver(
        [this](Button&) { AudioOutput::Play(_click, AudioMixer::VoiceSettings{}); });
}

bool WindowSession::PumpEvents() {
    // Before Attach and after Detach there is no pump, and true lets the run go on.
    return _pump ? _pump->Pump() : true;
}

bool WindowSession::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    const Renderer* renderer = _scene != nullptr ? _scene->FindSystem<Renderer>() : nullptr;
    if (renderer == nullptr) {
        error = "no renderer is attached to take a screenshot with";
        return false;
    }
    return renderer->SaveScreenshot(file, error);
}

void WindowSession::Present() {
    _window->Present();
}

void WindowSession::Pace() {
    const auto now = std::chrono::steady_clock::now();
    // The first call, vsync and a rate of zero or less do not sleep, but still move the start to
    // now, so pacing that begins later does not count from an old frame.
    if (!_paced || _window->vsync() || Time::targetFrameRate <= 0) {
        _paced = true;
        _frameStart = now;
        return;
    }
    const auto frame = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / Time::targetFrameRate));
    const auto due = _frameStart + frame;
    if (now < due) {
        std::this_thread::sleep_until(due);
        // The next frame counts from the due time, not from the wake-up, so oversleeping does not
        // add up. At 50 frames per second a frame due at 20 ms that wakes at 21 ms is still
        // followed by one due at 40 ms.
        _frameStart = due;
    } else {
        // Late: start counting from now instead of racing to catch up.
        _frameStart = now;
    }
}

}  // namespace rw
