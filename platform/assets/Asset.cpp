/*
 * Forms the short text that identifies an asset by name and kind.
 */
#include "platform/assets/Asset.h"

namespace rw {

std::string Asset::ToString() const {
    return name + " (" + KindName() + ")";
}

}  // namespace rw
