#include "platform/device/Vibration.h"

#include <SDL.h>

namespace rw {

namespace {
int64_t g_vibrations = 0;
SDL_Haptic* g_haptic = nullptr;
bool g_enabled = true;
}  // namespace

void Vibration::Vibrate() {
    if (!g_enabled) {
        return;
    }
    ++g_vibrations;
    if (g_haptic != nullptr) {
        SDL_HapticRumblePlay(g_haptic, RumbleStrength, RumbleMilliseconds);
    }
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
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            g_haptic = haptic;
            return true;
        }
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return false;
}

void Vibration::CloseHaptics() {
    if (g_haptic == nullptr) {
        return;
    }
    SDL_HapticClose(g_haptic);
    g_haptic = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

bool Vibration::hasHaptics() {
    return g_haptic != nullptr;
}

}  // namespace rw
