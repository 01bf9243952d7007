/*
 * Works out a banner's pixel size from the screen and the width asked for.
 */
#include "platform/ads/AdSize.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Screen.h"

namespace rw {

namespace {
constexpr int32_t MinimumHeight = 50;
}  // namespace

// In portrait a width of 1080 gives a height of 90, while 480 gives 40, raised to 50. Zero and
// negative widths count as full width.
AdSize AdSize::AnchoredAdaptive(Orientation orientation, int32_t width) {
    if (width == FullWidth || width <= 0) {
        width = Screen::width();
    }
    if (orientation == Orientation::Current) {
        orientation = Screen::height() >= Screen::width() ? Orientation::Portrait : Orientation::Landscape;
    }
    const float share = orientation == Orientation::Portrait ? 1.0f / 12.0f : 1.0f / 20.0f;
    const auto height = static_cast<int32_t>(std::lround(static_cast<float>(width) * share));
    return AdSize{width, std::max(height, MinimumHeight)};
}

}  // namespace rw
