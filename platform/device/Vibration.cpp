/*
 * Counts vibration requests and plays them on what can rumble: an SDL haptic device, or the
 * browser in a web build. OpenHaptics chooses the device and CloseHaptics releases it. In between,
 * g_haptic holds a device whose rumble is already initialised, so Vibrate only has to test it for
 * null.
 */
#include "platform/device/Vibration.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserDevice.h"
#endif

namespace rw {

namespace {
int64_t g_vibrations = 0;
SDL_Haptic* g_haptic = nullptr;
bool g_enabled = true;
#ifdef __EMSCRIPTEN__
// A phone's browser vibrates the phone itself; SDL has no haptic device there.
bool g_browserVibrates = false;
#endif
}  // namespace

void Vibration::Vibrate() {
    if (!g_enabled) {
        return;
    }
    ++g_vibrations;
    if (g_haptic != nullptr) {
        SDL_HapticRumblePlay(g_haptic, RumbleStrength, RumbleMilliseconds);
    }
#ifdef __EMSCRIPTEN__
    if (g_browserVibrates) {
        BrowserDevice::Vibrate(static_cast<int32_t>(RumbleMilliseconds));
    }
#endif
}

int64_t Vibration::Count() {
    return g_vibrations;
}

void Vibration::ResetCount() {
    g_vibrations = 0;
}

void Vibration::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool Vibration::enabled() {
    return g_enabled;
}

bool Vibration::OpenHaptics() {
#ifdef __EMSCRIPTEN__
    g_browserVibrates = BrowserDevice::CanVibrate();
    return g_browserVibrates;
#endif
    // Returning early on a second call avoids another SDL_InitSubSystem, which SDL counts and
    // CloseHaptics undoes only once.
    if (g_haptic != nullptr) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return false;
    }
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        if (haptic == nullptr) {
            continue;
        }
        // SDL needs the rumble initialised before SDL_HapticRumblePlay, so a device failing either
        // step is closed and the next one tried.
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            g_haptic = haptic;
            return true;
        }
        SDL_HapticClose(haptic);
    }
    // No device was kept, so this balances the initialisation above; a later call starts afresh.
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return false;
}

void Vibration::CloseHaptics() {
#ifdef __EMSCRIPTEN__
    g_browserVibrates = false;
#endif
    if (g_haptic == nullptr) {
        return;
    }
    SDL_HapticClose(g_haptic);
    g_haptic = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Vibration::hasHaptics() {
#ifdef __EMSCRIPTEN__
    return g_browserVibrates;
#endif
    return g_haptic != nullptr;
}

}  // namespace rw
