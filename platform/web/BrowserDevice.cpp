#include "platform/web/BrowserDevice.h"

#include <emscripten.h>

namespace rw {

namespace {

// clang-format off
EM_JS(int, NavigatorOnline, (), { return navigator.onLine ? 1 : 0; });

EM_JS(int, NavigatorCanVibrate, (), { return navigator.vibrate ? 1 : 0; });

// Browsers refuse a vibration before the player has touched the page; that refusal is not an error.
EM_JS(void, NavigatorVibrate, (int milliseconds), {
    if (navigator.vibrate) {
        navigator.vibrate(milliseconds);
    }
});
EM_JS(int, WebGlOnCpu, (), {
    var gl = document.createElement("canvas").getContext("webgl2");
    if (!gl) {
        return 0;
    }
    var info = gl.getExtension("WEBGL_debug_renderer_info");
    var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
    var lose = gl.getExtension("WEBGL_lose_context");
    if (lose) {
        lose.loseContext();
    }
    return ["SwiftShader", "llvmpipe", "softpipe"].some(function (cpu) { return name.indexOf(cpu) >= 0; }) ? 1 : 0;
});
// clang-format on

}  // namespace

bool BrowserDevice::Online() {
    return NavigatorOnline() != 0;
}

bool BrowserDevice::CanVibrate() {
    return NavigatorCanVibrate() != 0;
}

void BrowserDevice::Vibrate(int32_t milliseconds) {
    NavigatorVibrate(milliseconds);
}

bool BrowserDevice::DrawsOnCpu() {
    // Asked once: each ask makes and drops a context, and the device does not change while the page runs.
    static const bool onCpu = WebGlOnCpu() != 0;
    return onCpu;
}

}  // namespace rw
