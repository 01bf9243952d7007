#pragma once

#include <cstdint>

namespace rw {

// The clock of the running scene. The scene writes it at the start of each frame and around the fixed steps;
// everybody else reads it. Times are seconds.
class Time {
public:
    // Multiplies game time. 0 stops fixed steps, game-time routines and game-time tweens; unscaled ones go on.
    static inline float timeScale = 1.0f;
    // Game seconds of this frame (the fixed step while fixed-step callbacks run).
    static inline float deltaTime = 0.0f;
    // Real seconds of this frame, untouched by the time scale.
    static inline float unscaledDeltaTime = 0.0f;
    static inline float fixedDeltaTime = 0.02f;
    // No frame advances game time by more than this, so a hitch cannot run a burst of fixed steps.
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    // Game seconds since the scene started (at fixed steps: the time of the step being run).
    static inline double time = 0.0;
    static inline double unscaledTime = 0.0;
    static inline double fixedTime = 0.0;
    static inline int64_t frameCount = 0;
    // Frames per second a windowed run aims at when vsync is off; -1 lets the platform choose.
    static inline int32_t targetFrameRate = -1;
    static inline bool inFixedTimeStep = false;

    // Real seconds of every frame of a headless run (and of a scripted one in the window), so a run repeats exactly.
    static constexpr float HeadlessDeltaTime = 1.0f / 60.0f;

    // Back to the values of a fresh start (tests, and a scene that replaces another).
    static void Reset();
};

}  // namespace rw
