/*
 * Keeps the screen's pixel size and DPI scale in file-local variables shared by the whole process.
 * The setters check a value before storing it, so the getters give positive sizes and a positive,
 * finite scale, from the defaults onwards.
 */
#include "platform/ui/Screen.h"

#include <cmath>
#include <sstream>
#include <string>

#include "platform/core/Log.h"

namespace rw {

namespace {
constexpr int32_t DefaultWidth = 1080;
constexpr int32_t DefaultHeight = 1920;

int32_t g_width = DefaultWidth;
int32_t g_height = DefaultHeight;
float g_dpiScale = 1.0f;
}  // namespace

int32_t Screen::width() {
    return g_width;
}
int32_t Screen::height() {
    return g_height;
}
Vector2 Screen::Size() {
    return {static_cast<float>(g_width), static_cast<float>(g_height)};
}
float Screen::dpiScale() {
    return g_dpiScale;
}

void Screen::SetSize(int32_t width, int32_t height) {
    // Both dimensions are checked before either is stored, so a pair such as 0 x 800 does not
    // leave a half-changed size.
    if (width <= 0 || height <= 0) {
        Log::Error("Screen: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels was refused; the screen stays " + std::to_string(g_width) + " x " +
                   std::to_string(g_height) + ".");
        return;
    }
    g_width = width;
    g_height = height;
}

void Screen::SetDpiScale(float scale) {
    // NaN fails every ordered comparison, so `scale <= 0.0f` alone would let it through.
    if (!std::isfinite(scale) || scale <= 0.0f) {
        std::ostringstream message;
        message << "Screen: a DPI scale of " << scale << " was refused; it stays " << g_dpiScale << ".";
        Log::Error(message.str());
        return;
    }
    g_dpiScale = scale;
}

void Screen::Reset() {
    g_width = DefaultWidth;
    g_height = DefaultHeight;
    g_dpiScale = 1.0f;
}

}  // namespace rw
