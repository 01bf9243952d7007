#include "editor/model/DocumentContent.h"

#include "platform/assets/DataAsset.h"

namespace rw {

void* DocumentContent::AssetFields() const {
    // Fields are registered on the most derived type, which is where dynamic_cast<void*> points.
    return asset ? dynamic_cast<void*>(asset.get()) : nullptr;
}

}  // namespace rw
