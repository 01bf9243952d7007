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

}  // namespace rw
