#pragma once

#include <cstdint>

namespace rw {

// What the browser tells about the device and does for it: whether it is online (navigator.onLine, which follows
// the system's network and the developer tools' offline switch) and a short vibration where the browser has one.
class BrowserDevice {
public:
    BrowserDevice() = delete;

    static bool Online();
    // False where the browser has no vibration (desktop browsers, iOS).
    static bool CanVibrate();
    static void Vibrate(int32_t milliseconds);
    // Whether the browser draws WebGL on the CPU (SwiftShader, llvmpipe), asked of a context of its own before the
    // game's canvas gets one: a canvas keeps the first context's multisampling for good.
    static bool DrawsOnCpu();
};

}  // namespace rw
