/*
 * Loads a sound by reading the source's bytes and decoding them as WAV into a new clip; either
 * step failing gives null, with the reason left on the source.
 */
#include "platform/assets/AudioClip.h"

#include <string>

#include "platform/assets/AssetSource.h"
#include "platform/assets/WavDecoder.h"

namespace rw {

std::shared_ptr<Asset> AudioClip::LoadAsset(AssetSource& source) {
    std::optional<std::vector<uint8_t>> bytes = source.ReadBytes();
    if (!bytes) {
        // ReadBytes has already recorded why, so nothing is added here.
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    std::string why;
    if (!WavDecoder::Decode(*bytes, *clip, &why)) {
        source.Fail("not a WAV sound that can be read (" + why + ")");
        return nullptr;
    }
    return clip;
}

}  // namespace rw
