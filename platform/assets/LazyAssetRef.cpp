/*
 * Resolves a lazy asset reference at most once, keeping the asset or logging why there is none.
 */
#include "platform/assets/LazyAssetRef.h"

#include "platform/core/Log.h"

namespace rw {

void LazyAssetLoad::Resolve(const std::string& path, Load load) {
    if (resolved) {
        return;
    }
    // Set before loading, so a failed load is neither retried nor reported again.
    resolved = true;
    std::string why = "the asset database it was read with is gone";
    if (const std::shared_ptr<AssetDatabase* const> alive = database.lock()) {
        asset = load(**alive, path, &why);
    }
    if (!asset) {
        Log::Error(place + ": " + AssetRefValues::FailureText(path, why));
    }
}

}  // namespace rw
