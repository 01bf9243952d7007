#pragma once

#include <cstdint>

namespace rw {

// Where on the screen a banner sits: across the top or the bottom edge.
enum class AdPosition : int32_t { Top = 0, Bottom = 1 };

}  // namespace rw
