#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/Asset.h"

namespace rw {

class AssetSource;

// A sound loaded from a WAV file, as floats in -1..1 with the channels interleaved. Loading needs no audio device.
class AudioClip : public Asset {
public:
    int32_t frequency = 0;
    int32_t channels = 0;
    std::vector<float> samples;

    std::string KindName() const override { return "AudioClip"; }
    // Samples per channel.
    int64_t sampleFrames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
    // Seconds.
    float length() const {
        return frequency > 0 ? static_cast<float>(sampleFrames()) / static_cast<float>(frequency) : 0.0f;
    }

    static std::shared_ptr<Asset> LoadAsset(AssetSource& source);
};

}  // namespace rw
