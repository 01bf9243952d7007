#include "platform/device/Vibration.h"

namespace rw {

namespace {
int64_t g_vibrations = 0;
}  // namespace

void Vibration::Vibrate() {
    ++g_vibrations;
}

int64_t Vibration::Count() {
    return g_vibrations;
}

void Vibration::ResetCount() {
    g_vibrations = 0;
}

}  // namespace rw
